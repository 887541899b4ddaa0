#pragma once

#include <filesystem>
#include <string_view>

template <class T> class TNeverDestroyed;

// The program's bundle as the application sees it: its location and its resources, with
// a missing resource shown to the user as an internal error.
class CQVBundle
{
public:
    static CQVBundle* Instance();
    virtual ~CQVBundle() = default;

    // The bundle folder, which holds the resource folders ("Language Support", "Icons", ...),
    // "Railsets", "Documents" and the programs in "bin". False when it does not exist.
    bool GetBundleLocation(std::filesystem::path& out) const;

    // As CBundle's, without a message: an empty path when there is no such resource.
    std::filesystem::path GetURLForResource(std::string_view name, std::string_view subFolder) const;
    // False, after an internal-error alert, when there is no such resource.
    bool GetFSRefForResource(std::string_view name, std::string_view subFolder, std::filesystem::path& out) const;

private:
    friend class TNeverDestroyed<CQVBundle>;
    CQVBundle() = default;
};
