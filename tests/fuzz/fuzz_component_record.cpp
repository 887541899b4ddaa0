// Component records and component raw blocks from arbitrary bytes. Input: a mode byte (even:
// a record, odd: a raw block), a version byte (for records: 0xFD and 0xFF the untagged
// versions 1 and 2, 0xFE a newer one, otherwise 3 or 4 by its lowest bit), then the bytes. A
// record is read as an element reads it (its type code, then the component); whatever loads
// is measured and drawn, and a record that loaded whole must save (as version 4) and load
// again.
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "platform/framework/CRecordingDrawPort.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// In memory: most untagged inputs load, and a temporary file for each made the run slow.
std::vector<std::uint8_t> Saved(const CBasicItemGeometry& component)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    Require(file != nullptr);
    Require(component.Save(file));
    std::fclose(file);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::unique_ptr<CBasicItemGeometry> LoadRecord(std::vector<std::uint8_t>& bytes, SInt32 version, bool& loaded)
{
    loaded = false;
    if (bytes.empty()) {
        return nullptr;
    }
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) {
        return nullptr;
    }
    int type = -1;
    std::unique_ptr<CBasicItemGeometry> component;
    bool typeRead = false;
    if (version < 3) {
        CLegacyBlockReader legacy(stream);
        type = legacy.ReadInt32();
        typeRead = !legacy.Failed();
    } else {
        typeRead = CTaggedFile(stream).Read(300, type);
    }
    if (typeRead) {
        component = UBIGFactory::NewDefault(type);
        if (component) {
            loaded = component->Load(stream, version);
        }
    }
    std::fclose(stream);
    return component;
}

void Exercise(CBasicItemGeometry& component)
{
    CRecordingDrawPort port;
    StDrawPortSetter current(&port);
    component.DefineJoints(CPoint(10.0, 20.0, 0.0), 30.0, CGradeVector::ZeroGrade, 1);
    DRect box;
    component.CalcBoundingBox(box, 1.5, 30.0);
    std::vector<CPoint> points;
    component.DefineTrackItemOutlineAndHeight(1.0, 0.0, 2.0, CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0), points);
    CDrawingOptions options(0x1FF, true);
    component.Draw(CPoint::ZeroPos, 0.5, 30.0, options);
    options.fill = false;
    options.selected = true;
    component.Draw(CPoint::ZeroPos, 0.5, 30.0, options);
    component.Frame(CPoint::ZeroPos, 0.5, 30.0, options, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const bool raw = data[0] & 1;
    std::vector<std::uint8_t> bytes(data + 2, data + size);

    if (raw) {
        CRawBlockReader reader(bytes.data(), bytes.size());
        auto component = UBIGFactory::NewFromRaw(reader);
        if (!component) {
            return 0;
        }
        Require(!reader.Failed());
        Require(reader.Position() == static_cast<std::size_t>(component->GetParameterRawSize()));
        std::vector<std::uint8_t> again(static_cast<std::size_t>(component->GetParameterRawSize()));
        Require(component->GetParameterAsRaw(again.data()) == again.data() + again.size());
        Exercise(*component);
        return 0;
    }

    const std::uint8_t v = data[1];
    const SInt32 version = v == 0xFD ? 1 : v == 0xFF ? 2 : v == 0xFE ? 5 : (v & 1) ? 4 : 3;
    bool loaded = false;
    auto component = LoadRecord(bytes, version, loaded);
    if (!component || !loaded) {
        return 0;
    }
    Exercise(*component);
    if (version <= 4) {
        std::vector<std::uint8_t> first = Saved(*component);
        bool reloaded = false;
        auto again = LoadRecord(first, 4, reloaded);
        Require(again && reloaded && again->GetType() == component->GetType());
    }
    return 0;
}
