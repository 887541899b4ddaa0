#pragma once

#include <filesystem>
#include <string>
#include <string_view>

template <class T> class TNeverDestroyed;

// The program's bundle (the folder it runs from, Program::BundleDir) and its identity:
// resources found in it, its name, identifier and version. Silent: a missing resource is an
// empty path or false.
class CBundle
{
public:
    static CBundle* Instance();
    virtual ~CBundle() = default;

    // The resource of that name (with its extension) in the sub-folder of the bundle (empty:
    // the bundle folder itself); an empty path when there is none. The name must be a plain
    // item name.
    std::filesystem::path GetURLForResource(std::string_view name, std::string_view subFolder) const;
    bool GetFSRefForResource(std::string_view name, std::string_view subFolder, std::filesystem::path& out) const;

    // Mac Roman texts; empty when the identity has none.
    std::string GetBundleName() const;
    std::string GetIdentifier() const;
    std::string GetVersionNumber() const;

private:
    friend class TNeverDestroyed<CBundle>;
    CBundle();
};
