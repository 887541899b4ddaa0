#pragma once

#include <map>
#include <memory>
#include <string>

class CRailSet;

// Libraries kept by name while an operation on a worksheet needs them, each read once from
// the libraries folder.
class CRailsetBuffer
{
public:
    CRailsetBuffer();
    virtual ~CRailsetBuffer();
    CRailsetBuffer(const CRailsetBuffer&) = delete;
    CRailsetBuffer& operator=(const CRailsetBuffer&) = delete;

    // The cached library of that name, read now when it is not cached yet; null (and nothing
    // cached) when the libraries folder lists no library of that name. A library that could
    // not be read whole stays cached with what was read. The buffer keeps the library.
    CRailSet* GetRailset(const std::string& name);
    void CloseAllRailsets();

private:
    std::map<std::string, std::unique_ptr<CRailSet>> mRailsets;
};
