// qvmdimport FILE...: loads the layout metadata importer plug-in from the bundle's plugins
// folder and prints, one JSON object a line, what it publishes for each file.
// Exit status 0 when it ran, whatever the files held; 1 when the plug-in cannot be used;
// 2 for bad arguments.

#include "importer/interface/HostServices.h"
#include "importer/interface/MDImporterInterface.h"
#include "platform/framework/URegularFile.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace fs = std::filesystem;

namespace
{
ITextMeasurer* gHostTextMeasurer = nullptr;

// UTF-8 text as a JSON string; bytes that are not UTF-8 (a path may hold any) show as U+FFFD.
std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    std::array<char, 8> escaped{};
                    std::snprintf(escaped.data(), escaped.size(), "\\u%04x", unsigned(c));
                    out += escaped.data();
                } else {
                    out += char(c);
                }
            }
            ++i;
            continue;
        }
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + length <= text.size() && Utf8::IsValid(text.substr(i, length))) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string JsonValue(const CFAttributeValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        return JsonString(*text);
    }
    std::string out = "[";
    for (const std::string& item : std::get<std::vector<std::string>>(value)) {
        out += (out.size() > 1 ? "," : "") + JsonString(item);
    }
    return out + "]";
}

// Layout files are recognised by their magic bytes. Only regular files are read: a FIFO
// or a device met among the files would block the host or never end, and a program waiting
// to write into a pipe must go on waiting.
bool StartsWithLayoutMagic(const fs::path& path, bool& readable)
{
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    std::FILE* file = URegularFile::OpenForReading(path, opened, error);
    readable = file != nullptr;
    if (!file) {
        return false;
    }
    std::array<char, 4> magic{};
    const bool layout = std::fread(magic.data(), 1, magic.size(), file) == magic.size() &&
                        std::string_view(magic.data(), magic.size()) == "WkSt";
    std::fclose(file);
    return layout;
}

// The importer interface of a new instance, or null.
void* CreateImporter(MDImporterFactoryFunction factory)
{
    void* instance = factory(nullptr, &kMDImporterTypeID);
    if (!instance) {
        return nullptr;
    }
    void* importer = nullptr;
    if (MDImporterTable(instance).QueryInterface(instance, kMDImporterInterfaceID.GetBytes(), &importer) != S_OK) {
        importer = nullptr;
    }
    MDImporterTable(instance).Release(instance);
    return importer;
}

void ImportFile(void* importer, const char* argument)
{
    const fs::path path(argument);
    CFMutableDictionary attributes;
    bool readable = false;
    bool imported = false;
    if (StartsWithLayoutMagic(path, readable)) {
        imported = MDImporterTable(importer).GetMetadataForFile(importer, &attributes, kQVLayoutTypeIdentifier, path);
    } else if (!readable) {
        std::fprintf(stderr, "qvmdimport: %s cannot be read\n", argument);
    }
    std::string line = "{\"path\":" + JsonString(argument) + ",\"imported\":" + (imported ? "true" : "false");
    if (imported) {
        for (const CFMutableDictionary::Entry& entry : attributes.GetEntries()) {
            line += "," + JsonString(entry.first) + ":" + JsonValue(entry.second);
        }
    }
    line += "}\n";
    std::fputs(line.c_str(), stdout);
}
} // namespace

// Lends the plug-in the measurer of the machine's fonts (exported, see HostExports.list).
extern "C" ITextMeasurer* QVHostTextMeasurer()
{
    return gHostTextMeasurer;
}
static_assert(std::is_same_v<decltype(&QVHostTextMeasurer), QVHostTextMeasurerFunction>);

int main(int argc, char** argv)
{
    ProgramIdentity identity = Program::Identity();
    identity.name = "qvmdimport";
    identity.identifier = "org.quorvel.qvmdimport";
    Program::SetIdentity(identity);

    if (argc < 2) {
        std::fputs("usage: qvmdimport FILE...\n", stderr);
        return 2;
    }

    const fs::path pluginPath = Program::BundleDir() / "plugins" / QV_IMPORTER_PLUGIN_FILE;
    void* plugin = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::fprintf(stderr, "qvmdimport: the importer plug-in cannot be loaded: %s\n", dlerror());
        return 1;
    }
    auto factory = reinterpret_cast<MDImporterFactoryFunction>(dlsym(plugin, kMDImporterFactoryName));
    if (!factory) {
        std::fprintf(stderr, "qvmdimport: %s has no %s\n", pluginPath.c_str(), kMDImporterFactoryName);
        dlclose(plugin);
        return 1;
    }

    int status = 0;
    {
        // Text is measured with the fonts of the machine, which need a GUI application; it
        // never shows a window, and the files named on the command line are not its arguments.
        std::array<char*, 4> qtArguments{argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen"),
                                         nullptr};
        int qtArgumentCount = 3;
        QGuiApplication application(qtArgumentCount, qtArguments.data());
        CQtTextMeasurer measurer;
        gHostTextMeasurer = &measurer;

        if (void* importer = CreateImporter(factory)) {
            for (int i = 1; i < argc; ++i) {
                ImportFile(importer, argv[i]);
            }
            std::fflush(stdout);
            MDImporterTable(importer).Release(importer);
        } else {
            std::fputs("qvmdimport: the importer plug-in made no importer\n", stderr);
            status = 1;
        }
        gHostTextMeasurer = nullptr;
    }
    dlclose(plugin);
    return status;
}
