#pragma once

#include "Source/Layers/CLayer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CTaggedFile;

// The ordered layers of one worksheet and its active layer, on which new elements are
// placed. While a worksheet uses the list it is never empty and the active layer is one of
// its layers. Names are Mac Roman.
class CLayerList
{
public:
    enum class ELoadResult
    {
        kLoaded,
        // The file's version has no layer section; an alert said so and the list is unchanged.
        kRefusedVersion,
        // A required record was missing: the layers read before it replaced the list (none
        // read: the list is unchanged). The caller tells the user.
        kDamaged
    };

    // One layer of that name, active; the program ends when it cannot be made.
    explicit CLayerList(const char* initialName);
    ~CLayerList();

    CLayerList(const CLayerList&) = delete;
    CLayerList& operator=(const CLayerList&) = delete;

    // Appends a layer of that name (not made unique) and makes it active.
    CLayer* AddLayer(const char* name);
    // Deletes every layer; the list is empty until a layer is added.
    void Clear();

    // Deletes the layer when the list holds it and it is not the only one (otherwise an
    // internal-error alert); an active layer passes its role to the next layer when it was
    // the first, else to the one before it. The elements on it are the caller's business.
    bool DeleteLayer(CLayer* layer);
    bool DeleteLayer(const char* name);

    // A layer of the list (by index) becomes active; another index is refused with an
    // internal-error alert.
    void SetActiveLayer(int index);
    CLayer* GetActiveLayer() const { return mActiveLayer; }

    // The layer's position, or -1 after an internal-error alert when the list does not hold it.
    int GetIndexOfLayer(CLayer* layer) const;
    // Takes the layer out and inserts it at newIndex, or at the end when newIndex lies at or
    // beyond the end of the shortened list. Nothing for a layer not in the list or a negative index.
    void MoveLayerToIndex(CLayer* layer, int newIndex);

    // The first layer whose name equals the text byte for byte, else null.
    CLayer* GetLayerByName(const char* name) const;
    CLayer* GetFirstUnlockedVisibleLayer() const;

    void ShowAllLayers();
    void GetCurrentVisibilityAsMap(std::map<CLayer*, bool>& visibility) const;
    // A layer the map does not hold becomes invisible and is entered with false.
    void RestoreLayerVisibility(std::map<CLayer*, bool>& visibility);

    // The name (cut to a layer name's width) with one "*" after another appended until no
    // layer of the list has it. Where the stars no longer fit, the end of the name gives
    // way to them, and once even that is used up a number follows the star.
    std::string TestMakeUniqueName(const char* name) const;

    // Tag 500 the number of layers (int), then per layer 501 its name (text), 502 locked
    // (bool), 503 visible (bool). Returns whether every record was written.
    bool Save(CTaggedFile& file) const;
    // Reads the section Save writes, from format version 4 on. The names are made unique as
    // they are read; the last layer read becomes active and the counter the number of
    // layers plus 1. A file announcing no layers leaves the list as it is.
    ELoadResult Load(CTaggedFile& file, int version);

    int GetNumberOfLayers() const { return static_cast<int>(mLayers.size()); }
    // Null for an index outside the list.
    CLayer* GetLayerAtIndex(int index) const;
    const std::vector<std::unique_ptr<CLayer>>& GetLayers() const { return mLayers; }

    // Numbers the layers the layer commands make.
    int GetLayerCounter() const { return mLayerCounter; }
    void SetLayerCounter(int counter) { mLayerCounter = counter; }

private:
    std::vector<std::unique_ptr<CLayer>>::iterator Find(const CLayer* layer);

    std::vector<std::unique_ptr<CLayer>> mLayers;
    CLayer* mActiveLayer = nullptr;
    int mLayerCounter = 2;
};
