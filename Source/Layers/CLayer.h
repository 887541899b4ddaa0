#pragma once

#include <atomic>
#include <cstddef>
#include <string>

class CLayerNameResolver;

// One layer of a worksheet: a name (Mac Roman) and two switches. Elements point at their
// layer, so a layer's address is its identity.
class CLayer
{
public:
    // The width of the name's stored field less its terminating NUL.
    static constexpr std::size_t kMaxNameLength = 63;

    // Longer names are cut to kMaxNameLength characters; null is an empty name. A new
    // layer is unlocked and visible.
    explicit CLayer(const char* name);

    const char* GetName() const { return mName.c_str(); }
    // Cut like the constructor's name.
    void SetName(const char* name);

    bool GetLocked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }
    bool GetIsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    // The name cut to the field's width.
    static std::string FitName(const char* name);

    // The layer of that name as the installed resolver finds it (null when it finds none);
    // without a resolver the program ends.
    static CLayer* GetLayerByName(const char* name);
    // Installs the resolver GetLayerByName asks, replacing any earlier one; the caller keeps
    // ownership and keeps it alive while installed. Null uninstalls it.
    static void ConfigureLayerNameResolver(CLayerNameResolver* resolver);
    // The installed resolver, or null (a reader that installs its own for a while puts
    // this one back afterwards).
    static CLayerNameResolver* GetLayerNameResolver() { return mLayerNameResolver.load(); }

private:
    static std::atomic<CLayerNameResolver*> mLayerNameResolver;

    std::string mName;
    bool mLocked = false;
    bool mVisible = true;
};
