// The library editor's texts that count something, in both languages: a count of 1 takes the
// singular, any other count the plural, picked by VKUStr::ForCount and ForCounts from the
// language file as the program does.
#include "Source/Layouts/LayoutIds.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/KitbenchModelIds.h"
#include "support/CountedTexts.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A text with its item for each case of its counts: one count, or two.
const std::vector<STextKey> kCounted[] = {
    {txt_ImportedText, txt_ImportedTextOne},
    {txt_FindReplaceSummary, txt_FindReplaceSummaryOne},
    {txt_CmpPointCount, txt_CmpPointCountOne},
    {txt_CmpPoints, txt_CmpPointsOne},
    {txt_SVGSummaryText, txt_SVGSummaryTextOne},
    {txt_AllElementsSet, txt_AllElementsSetOne},
    {txt_SyncOtherCount, txt_SyncOtherCountOne},
    {txt_SyncSyncableCount, txt_SyncSyncableCountOne},
    {txt_SyncChangeCount, txt_SyncChangeCountOne},
    {kSaveDamagedText, kSaveDamagedOnePieceText},
    {kLibraryUncountedText, kLibraryUncountedOneReadText},
    {kLibraryDamagedText, kLibraryDamagedOneReadText, kLibraryDamagedOneAnnouncedText, kLibraryDamagedOneOfOneText},
    {kLibraryMorePiecesText, kLibraryMorePiecesOneAnnouncedText, kLibraryMorePiecesOneReadText,
     kLibraryMorePiecesOneEachText},
};

using KitbenchCountedTextsTest = CCountedTextsTest;

// Each form of a counted text takes the values of its plural, in the same order.
TEST_P(KitbenchCountedTextsTest, EveryFormTakesThePluralsValues)
{
    // Within a row the plural comes first and is the measure for the forms after it. The values
    // are filled in by position, so a translation that swaps two of them would still give a
    // readable sentence with the numbers in the wrong places.
    ExpectEveryFormTakesThePluralsValues(kCounted);
}

// The counts tried are 0, 1 and more. Zero belongs to the plural: "0 replacements", not "0
// replacement". In texts with two counts each picks its form for itself, so 0 of 1 gives "0 of its
// 1 piece", while 1 of 3 gives "1 of its 3 pieces".
TEST_P(KitbenchCountedTextsTest, OneTakesTheSingularAndEveryOtherCountThePlural)
{
    // Each row holds a function that makes the text, then the English and the German result. It is
    // a function so that the text is fetched only when the row is checked, in the language then
    // loaded. The count that picks the form is passed apart from the values filled in: the SVG
    // summary takes eight values, and its form follows the last one, the 1 component, not the 0
    // paths at the front. The two library helpers order their counts differently:
    // LibraryDamaged(1, 3) has read 1 of 3, LibraryMorePieces(2, 3) has announced 2 and read 3.
    const SCase cases[] = {
        {[] { return Text(One(txt_ImportedText, txt_ImportedTextOne, 1), 1, "Ann"); }, "1 element of Ann was imported.",
         "1 Element von Ann wurde importiert."},
        {[] { return Text(One(txt_ImportedText, txt_ImportedTextOne, 2), 2, "Ann"); },
         "2 elements of Ann were imported.", "2 Elemente von Ann wurden importiert."},
        {[] { return Text(One(txt_FindReplaceSummary, txt_FindReplaceSummaryOne, 1), 1, "x"); },
         "1 replacement of \"x\".", "1 Ersetzung von \"x\"."},
        {[] { return Text(One(txt_FindReplaceSummary, txt_FindReplaceSummaryOne, 0), 0, "x"); },
         "0 replacements of \"x\".", "0 Ersetzungen von \"x\"."},
        {[] { return Text(One(txt_CmpPointCount, txt_CmpPointCountOne, 1), 1, 3, 2); },
         "1 point here, 3 in the compared library (component 2).",
         "1 Punkt hier, 3 in der verglichenen Bibliothek (Komponente 2)."},
        {[] { return Text(One(txt_CmpPoints, txt_CmpPointsOne, 1), 1, 2); }, "1 point differs in component 2.",
         "1 Punkt unterscheidet sich in Komponente 2."},
        {[] { return Text(One(txt_SVGSummaryText, txt_SVGSummaryTextOne, 1), 0, 1, 0, 0, 0, 0, 2, 1); },
         "Paths: 0, rectangles: 1, circles: 0, lines: 0, polylines: 0, polygons: 0, other elements (skipped): 2. The "
         "element has 1 component.",
         "Pfade: 0, Rechtecke: 1, Kreise: 0, Linien: 0, Polylinien: 0, Polygone: 0, andere Elemente (übergangen): 2. "
         "Das Element hat 1 Komponente."},
        {[] { return Text(One(txt_AllElementsSet, txt_AllElementsSetOne, 1), 1); },
         "The attribute was set on the 1 element.", "Das Attribut wurde bei dem 1 Element gesetzt."},
        {[] { return Text(One(kSaveDamagedText, kSaveDamagedOnePieceText, 1), "H0", 1); },
         "The library \"H0\" was damaged when it was opened: saving replaces its file with what could be read (1 "
         "piece).",
         "Die Bibliothek \"H0\" war beim Öffnen beschädigt: Sichern ersetzt ihre Datei durch das Gelesene (1 Teil)."},
        {[] { return Text(One(kLibraryUncountedText, kLibraryUncountedOneReadText, 1), "H0", 1); },
         "The library \"H0\" is damaged or incomplete: it does not say how many pieces it holds. 1 piece could be "
         "read.",
         "Die Bibliothek \"H0\" ist beschädigt oder unvollständig: Sie gibt nicht an, wie viele Teile sie enthält. 1 "
         "Teil konnte gelesen werden."},
        {[] { return LibraryDamaged(0, 1); },
         "The library \"H0\" is damaged or incomplete: 0 of its 1 piece could be read.",
         "Die Bibliothek \"H0\" ist beschädigt oder unvollständig: 0 ihres 1 Teils konnten gelesen werden."},
        {[] { return LibraryDamaged(1, 3); },
         "The library \"H0\" is damaged or incomplete: 1 of its 3 pieces could be read.",
         "Die Bibliothek \"H0\" ist beschädigt oder unvollständig: 1 ihrer 3 Teile konnte gelesen werden."},
        {[] { return LibraryMorePieces(1, 1); },
         "The library \"H0\" is damaged: it says it holds 1 piece, but more follow. 1 piece could be read.",
         "Die Bibliothek \"H0\" ist beschädigt: Sie gibt 1 Teil an, es folgen aber mehr. 1 Teil konnte gelesen "
         "werden."},
        {[] { return LibraryMorePieces(2, 3); },
         "The library \"H0\" is damaged: it says it holds 2 pieces, but more follow. 3 pieces could be read.",
         "Die Bibliothek \"H0\" ist beschädigt: Sie gibt 2 Teile an, es folgen aber mehr. 3 Teile konnten gelesen "
         "werden."},
    };
    // Goes through every row for the one language of this run. German also changes the verb with
    // the count, "wurde" for 1 and "wurden" for 2, so the whole sentence is compared and not just
    // the noun.
    ExpectTexts(cases);
}

// Runs both tests once for each language file, four runs in all. LanguageName supplies the end of
// each test's name, since the file names contain a dot, which GoogleTest does not allow there.
// Another language would need more than its file name here: the rows above carry expected texts
// for these two only.
INSTANTIATE_TEST_SUITE_P(Languages, KitbenchCountedTextsTest, testing::Values("en.kbe", "de.kbe"),
                         KitbenchCountedTextsTest::LanguageName);
} // namespace
