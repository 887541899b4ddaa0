/*
 * Checks that preference values keep their kind when written, synced and read back, both within
 * this process and across to a child program. WriteValue and ReadValue are overloaded on the
 * value's type, and a read succeeds only when the stored kind suits the target. The tests preset
 * their targets and look at them afterwards, which shows that a failed read writes nothing and a
 * successful one stays within the given size. Each test has its own domain, so their keys do not
 * mix.
 */
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/CPreferencesStore.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A separate process cannot see values held in this one's memory, so what it prints must have come
// through the stored preferences.
SChildRun RunPrefsChild(const std::vector<std::string>& args)
{
    return RunChildProgram("qv_prefs_child", args);
}
} // namespace

TEST(VKUPrefsValue, AnotherProcessReadsEveryValueWithItsKind)
{
    const std::string domain = "org.quorvel.PrefsAcrossProcesses";
    const unsigned char block[] = {0x00, 0x01, 0xff, 0x80, 0x0a, 0x25};
    VKUPrefsValue::WriteValue("QVSoundsOn", domain, true);
    VKUPrefsValue::WriteValue("QVUnits", domain, 300);
    VKUPrefsValue::WriteValue("QVInfixChar", domain, '-');
    // Beyond the Mac Roman letter, the equals sign, percent sign and carriage return must come
    // back unchanged; the child shows them as 3d, 25 and 0d.
    VKUPrefsValue::WriteValue("QVName", domain, "Z\x9Frich=%\r"); // "Zürich" in Mac Roman
    VKUPrefsValue::WriteValue("QVBounds", domain, block, int(sizeof block));
    // Must come before the child starts, since the child depends on the values having been stored.
    ASSERT_TRUE(VKUPrefsValue::SyncPrefs(domain));

    SChildRun run =
        RunPrefsChild({"read", domain, "QVSoundsOn", "QVUnits", "QVInfixChar", "QVName", "QVBounds", "QVMissing"});
    ASSERT_EQ(run.status, 0);
    // The numbers read as either width (300 cut to 8 bits is 44); the child's data buffer
    // holds 8 bytes preset to 0xee.
    EXPECT_EQ(run.output, "QVSoundsOn kind=bool bool=1 int=- char=- text=- data=-\n"
                          "QVUnits kind=int bool=- int=300 char=44 text=- data=-\n"
                          "QVInfixChar kind=char bool=- int=45 char=45 text=- data=-\n"
                          "QVName kind=text bool=- int=- char=- text=5a9f726963683d250d data=-\n"
                          "QVBounds kind=data bool=- int=- char=- text=- data=0001ff800a25eeee\n"
                          "QVMissing kind=- bool=- int=- char=- text=- data=-\n");

    // The other way round: what the child writes joins the domain, ours stays.
    ASSERT_EQ(RunPrefsChild({"write", domain, "QVFromChild", "7"}).status, 0);
    int fromChild = 0;
    bool soundsOn = false;
    // This process has already used the domain, yet it must see the key the child added later.
    EXPECT_TRUE(VKUPrefsValue::ReadValue("QVFromChild", domain, fromChild));
    EXPECT_EQ(fromChild, 7);
    EXPECT_TRUE(VKUPrefsValue::ReadValue("QVSoundsOn", domain, soundsOn));
    EXPECT_TRUE(soundsOn);
}

TEST(VKUPrefsValue, MissingKeysAndOtherKindsLeaveTheTargetAlone)
{
    const std::string domain = "org.quorvel.PrefsKinds";
    VKUPrefsValue::WriteValue("flag", domain, true);
    VKUPrefsValue::WriteValue("number", domain, 12);
    VKUPrefsValue::WriteValue("text", domain, "abc");
    VKUPrefsValue::WriteValue("block", domain, "xyz", 3);
    // Written straight to the store as UTF-8, so the key exists and holds text, but reading it has
    // to fail in the conversion.
    CPreferencesStore::Write(domain, "japanese", std::string("\xE6\x97\xA5")); // no Mac Roman form
    ASSERT_TRUE(VKUPrefsValue::SyncPrefs(domain));

    struct SCase
    {
        const char* key;
        const char* kind;
    };
    const SCase cases[] = {{"missing", "bool"}, {"missing", "int"}, {"missing", "text"}, {"missing", "data"},
                           {"number", "bool"},  {"flag", "int"},    {"flag", "char"},    {"block", "text"},
                           {"text", "data"},    {"text", "int"},    {"japanese", "text"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.kind);
        bool flag = false;
        int number = -1;
        char small = 'q';
        char text[8] = "keep";
        char data[8] = "keep";
        std::string kind = c.kind;
        // The target's type selects the overload. For data the char array is cast to void*,
        // because as a char pointer it would be read as text.
        bool found = kind == "bool"   ? VKUPrefsValue::ReadValue(c.key, domain, flag)
                     : kind == "int"  ? VKUPrefsValue::ReadValue(c.key, domain, number)
                     : kind == "char" ? VKUPrefsValue::ReadValue(c.key, domain, small)
                     : kind == "text" ? VKUPrefsValue::ReadValue(c.key, domain, text, int(sizeof text))
                                      : VKUPrefsValue::ReadValue(c.key, domain, static_cast<void*>(data), 8);
        EXPECT_FALSE(found);
        EXPECT_FALSE(flag);
        EXPECT_EQ(number, -1);
        EXPECT_EQ(small, 'q');
        EXPECT_STREQ(text, "keep");
        EXPECT_STREQ(data, "keep");
    }
}

TEST(VKUPrefsValue, TextsAndBlocksAreCutToTheTarget)
{
    const std::string domain = "org.quorvel.PrefsCut";
    // No SyncPrefs here: a value can be read back in the same process right after it is written.
    VKUPrefsValue::WriteValue("name", domain, "Track library");
    VKUPrefsValue::WriteValue("block", domain, "0123456789", 10);

    struct SCase
    {
        int size;
        bool found;
        const char* expected; // the whole 10-byte target afterwards
    };
    // Size 8 holds 7 characters and the terminator, leaving two '#'. Size 1 has room for the
    // terminator alone and still counts as found; size 0 cannot hold even that, so nothing is
    // written.
    const SCase texts[] = {{8, true, "Track l\0##"}, {1, true, "\0#########"}, {0, false, "##########"}};
    for (const SCase& c : texts) {
        SCOPED_TRACE(c.size);
        char target[10];
        std::memset(target, '#', sizeof target);
        EXPECT_EQ(VKUPrefsValue::ReadValue("name", domain, target, c.size), c.found);
        // Both strings are built with an explicit length, so the bytes after the NUL are compared
        // too.
        EXPECT_EQ(std::string(target, sizeof target), std::string(c.expected, sizeof target));
    }

    char block[10];
    std::memset(block, '#', sizeof block);
    // Blocks are cut without a terminator: all 4 bytes are data and the fifth keeps its '#'.
    EXPECT_TRUE(VKUPrefsValue::ReadValue("block", domain, static_cast<void*>(block), 4));
    EXPECT_EQ(std::string(block, sizeof block), "0123######");
}
