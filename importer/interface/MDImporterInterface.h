#pragma once

#include "importer/interface/CFMutableDictionary.h"
#include "importer/interface/CFUUID.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The metadata-importer plug-in interface: an exported factory makes an instance whose first
// word points to a table of functions, COM style. A host calls the factory with the importer
// type, asks the instance for the importer interface, imports files through the table and
// gives its references back with Release.

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using LPVOID = void*;
using CFAllocatorRef = const void*;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80000004);

// The table every instance points to; the order of the slots is fixed by the interface.
struct MDImporterInterfaceStruct
{
    void* reserved;
    HRESULT (*QueryInterface)(void* thisInstance, REFIID iid, LPVOID* ppv);
    ULONG (*AddRef)(void* thisInstance);
    ULONG (*Release)(void* thisInstance);
    // Fills attributes for the file at pathToFile (opened as the file system names it)
    // when contentTypeUTI is a type the importer handles; true when they were set.
    Boolean (*GetMetadataForFile)(void* thisInstance, CFMutableDictionaryRef attributes,
                                  const std::string& contentTypeUTI, const std::filesystem::path& pathToFile);
};

// The table of an instance (or of the interface an instance answered with).
inline const MDImporterInterfaceStruct& MDImporterTable(void* instance)
{
    return **static_cast<const MDImporterInterfaceStruct* const*>(instance);
}

// The exported factory: an instance (reference count 1) for the importer type, else null.
using MDImporterFactoryFunction = void* (*)(CFAllocatorRef allocator, CFUUIDRef typeID);
inline constexpr char kMDImporterFactoryName[] = "MetadataImporterPluginFactory";

// 8B08C4BF-415B-11D8-B3F9-0003936726FC
inline constexpr CFUUID kMDImporterTypeID{
    CFUUIDBytes{{0x8B, 0x08, 0xC4, 0xBF, 0x41, 0x5B, 0x11, 0xD8, 0xB3, 0xF9, 0x00, 0x03, 0x93, 0x67, 0x26, 0xFC}}};
// 6EBC27C4-899C-11D8-84AE-0003936726FC
inline constexpr CFUUID kMDImporterInterfaceID{
    CFUUIDBytes{{0x6E, 0xBC, 0x27, 0xC4, 0x89, 0x9C, 0x11, 0xD8, 0x84, 0xAE, 0x00, 0x03, 0x93, 0x67, 0x26, 0xFC}}};
// 00000000-0000-0000-C000-000000000046
inline constexpr CFUUID IUnknownUUID{
    CFUUIDBytes{{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}};

// The layout plug-in's own factory identifier, a setting of the build.
inline constexpr char kQVImporterFactoryID[] = QV_IMPORTER_FACTORY_ID;

// The content type of layout files, as the planner declares its layout documents.
inline constexpr char kQVLayoutTypeIdentifier[] = "org.quorvel.layoutfile";

// The published attributes, in the order an import sets them.
inline constexpr char kMDItemAuthors[] = "kMDItemAuthors";         // array of one text
inline constexpr char kMDItemDescription[] = "kMDItemDescription"; // text
inline constexpr char kMDItemLayerNames[] = "kMDItemLayerNames";   // array of texts
inline constexpr char kMDItemVersion[] = "kMDItemVersion";         // text
inline constexpr char kMDItemTextContent[] = "kMDItemTextContent"; // text
