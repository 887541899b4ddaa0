// The layout planner's texts that count something, in both languages: a count of 1 takes the
// singular, any other count the plural, picked by VKUStr::ForCount and ForCounts from the
// language file as the program does.
#include "support/CountedTexts.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Stock/StockMessages.h"
#include "app/QuorvelCommands.h"
#include "output/Printing/PrintingIds.h"
#include "ui/canvas/CanvasIds.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Each text with its item for each case of its counts: one count, or two.
const std::vector<STextKey> kCounted[] = {
    {kElementsDeletedText, kOneElementDeletedText},
    {kStockPartlistTotalFormat, kStockPartlistTotalOnePieceFormat},
    {kSyncUpdatedText, kSyncOneUpdatedText},
    {txt_ConnectProgress, txt_ConnectProgressOne},
    {kConnectNoSolutionText, kConnectNoSolutionOnePieceText},
    {kPolygonName, kOnePointPolygonName},
    {kLineName, kOnePointLineName},
    {kStockImportedText, kStockOneImportedText},
    {kOrphansQuestionText, kOneOrphanQuestionText},
    {kOrphansQuestionSkippedText, kOneOrphanQuestionSkippedText},
    {kStockDamagedText, kStockDamagedOneReadText},
    {kStockLinesRejectedText, kStockOneLineRejectedText},
    {txt_FlexAppliedText, txt_FlexAppliedOneText},
    {txt_DeleteLayerText, txt_DeleteLayerOneElementText},
    {kConnectedSelectedText, kOneConnectedSelectedText},
    {kJointsConnectedText, kOneJointConnectedText},
    {txt_Inverted, txt_InvertedOne},
    {txt_Similar, txt_SimilarOne},
    {txt_SameColor, txt_SameColorOne},
    {txt_SameManufacturer, txt_SameManufacturerOne},
    {txt_SameRailset, txt_SameRailsetOne},
    {txt_SameScale, txt_SameScaleOne},
    {txt_Tracks, txt_TracksOne},
    {txt_Texts, txt_TextsOne},
    {txt_ActiveLayer, txt_ActiveLayerOne},
    {txt_PaletteElementCount, txt_PaletteOneElement},
    {txt_LoseElementsText, txt_LoseOneElementText},
    {PrintingIds::kPagesPrinted, PrintingIds::kOnePagePrinted},
    {kLibraryUncountedText, kLibraryUncountedOneReadText},
    {kStockStatusText, kStockStatusOnePieceText, kStockStatusOneProductText, kStockStatusOneEachText},
    {txt_PartlistStatusText, txt_PartlistStatusOnePiece, txt_PartlistStatusOneProduct, txt_PartlistStatusOneEach},
    {txt_ConnectLibraryInfo, txt_ConnectLibraryInfoOneSingle, txt_ConnectLibraryInfoOneTrack,
     txt_ConnectLibraryInfoOneEach},
    {kLayoutDamagedText, kLayoutDamagedOneReadText, kLayoutDamagedOneAnnouncedText, kLayoutDamagedOneOfOneText},
    {kLayoutDamagedKeptText, kLayoutDamagedKeptOneReadText, kLayoutDamagedKeptOneAnnouncedText,
     kLayoutDamagedKeptOneOfOneText},
    {kLibraryDamagedText, kLibraryDamagedOneReadText, kLibraryDamagedOneAnnouncedText, kLibraryDamagedOneOfOneText},
    {kLibraryMorePiecesText, kLibraryMorePiecesOneAnnouncedText, kLibraryMorePiecesOneReadText,
     kLibraryMorePiecesOneEachText},
};

using CountedTextsTest = CCountedTextsTest;

// Each form of a counted text takes the values of its plural, in the same order.
TEST_P(CountedTextsTest, EveryFormTakesThePluralsValues)
{
    // The first item of a row is the plural and the ones after it are its singular forms: one for
    // a text with one count, three for a text with two. The callers fill whichever form was picked
    // with one and the same list of values, so a form that took them in another order or number
    // would show wrong values. A new counted text needs a row here to be covered by this check.
    ExpectEveryFormTakesThePluralsValues(kCounted);
}

// A count appears twice in a case: once to pick the form and once to fill it in. Both must be the
// same number, or the sentence would pair a singular with a plural count. Where a text holds
// further values, such as a price, a file name or a scale, they go to Text alone and have no say
// in the choice.
TEST_P(CountedTextsTest, OneTakesTheSingularAndEveryOtherCountThePlural)
{
    // ForCounts takes its forms in a fixed order: plural, first count one, second count one, both
    // one. The counts follow in the same order as in the text. So stock(4, 1) takes
    // kStockStatusOneProductText and gives "4 pieces of 1 product", while stock(1, 3) takes
    // kStockStatusOnePieceText and gives "1 piece of 3 products". Swapping the two middle forms
    // would mix up these two results.
    const auto stock = [](int pieces, int products) {
        return Text(VKUStr::ForCounts(kStockStatusText, kStockStatusOnePieceText, kStockStatusOneProductText,
                                      kStockStatusOneEachText, pieces, products),
                    pieces, products);
    };
    // The total is a finished text that follows the two counts and does not affect the form. With
    // partlist(2, 1) only the products are one, so txt_PartlistStatusOneProduct is filled with 2,
    // 1 and "12.50".
    const auto partlist = [](int pieces, int products) {
        return Text(VKUStr::ForCounts(txt_PartlistStatusText, txt_PartlistStatusOnePiece, txt_PartlistStatusOneProduct,
                                      txt_PartlistStatusOneEach, pieces, products),
                    pieces, products, "12.50");
    };
    // Zero counts as a plural. library(0, 1) therefore takes txt_ConnectLibraryInfoOneTrack, not
    // the form for one each, and German shows "0 eingleisige Elemente von 1 Gleiselement".
    // library(1, 7) takes the form for one single-track element and keeps the plural "track
    // elements".
    const auto library = [](int single, int tracks) {
        return Text(VKUStr::ForCounts(txt_ConnectLibraryInfo, txt_ConnectLibraryInfoOneSingle,
                                      txt_ConnectLibraryInfoOneTrack, txt_ConnectLibraryInfoOneEach, single, tracks),
                    single, tracks);
    };
    // The number read comes first and the number announced second, both in the choice and in the
    // text. The two counts govern different words, which is why one singular form would not do: in
    // German the noun follows the announced number and the verb the number read. layout(1, 4)
    // gives "1 von 4 Elementen konnte", layout(0, 1) gives "0 von 1 Element konnten". The "-"
    // stands in for the text between the two sentences.
    const auto layout = [](int read, int announced) {
        return Text(VKUStr::ForCounts(kLayoutDamagedKeptText, kLayoutDamagedKeptOneReadText,
                                      kLayoutDamagedKeptOneAnnouncedText, kLayoutDamagedKeptOneOfOneText, read,
                                      announced),
                    "A.wkst", read, announced, "-");
    };
    // Each case holds a function that makes the text, then the English and the German text
    // expected of it. The functions using the helpers above capture them by reference, so the
    // cases must not outlive this test body. kConnectNoSolutionText takes its count as text: One
    // gets the number 1, Text gets "1". LibraryMorePieces takes the announced number before the
    // number read, the reverse of layout: (1, 2) gives "it holds 1 piece" and "2 pieces could be
    // read".
    const SCase cases[] = {
        {[] { return Text(One(kElementsDeletedText, kOneElementDeletedText, 1), 1); }, "1 element deleted",
         "1 Element gelöscht"},
        {[] { return Text(One(kElementsDeletedText, kOneElementDeletedText, 0), 0); }, "0 elements deleted",
         "0 Elemente gelöscht"},
        {[] { return Text(One(kStockPartlistTotalFormat, kStockPartlistTotalOnePieceFormat, 1), 1, "5.00"); },
         "Total\t1 piece\t\t\t5.00\n", "Summe\t1 Stück\t\t\t5.00\n"},
        {[] { return Text(One(kSyncUpdatedText, kSyncOneUpdatedText, 1), 1); },
         "1 price was taken from the track libraries.", "1 Preis wurde aus den Gleisbibliotheken übernommen."},
        {[] { return Text(One(txt_ConnectProgress, txt_ConnectProgressOne, 1), 1); }, "Trying chains of 1 piece",
         "Versuche Ketten aus 1 Teil"},
        {[] { return Text(One(kConnectNoSolutionText, kConnectNoSolutionOnePieceText, 1), "1"); },
         "No chain of 1 piece of this track library connects the two track ends.",
         "Keine Kette aus 1 Teil dieser Gleisbibliothek verbindet die beiden Gleisenden."},
        {[] { return Text(One(kPolygonName, kOnePointPolygonName, 1), 1); }, "Polygon, 1 point", "Polygon, 1 Punkt"},
        {[] { return Text(One(kLineName, kOnePointLineName, 1), 1); }, "Line, 1 point", "Linie, 1 Punkt"},
        {[] { return Text(One(kStockImportedText, kStockOneImportedText, 1), 1, "CSV"); },
         "1 item was imported from the CSV file.", "1 Eintrag wurde aus der Datei CSV importiert."},
        {[] { return Text(One(kOrphansQuestionText, kOneOrphanQuestionText, 1), 1); },
         "1 track is connected to nothing. Delete it?", "1 Gleis ist mit nichts verbunden. Löschen?"},
        {[] { return Text(One(txt_FlexAppliedText, txt_FlexAppliedOneText, 1), 1); }, "1 flex track was changed.",
         "1 Flexgleis wurde geändert."},
        {[] { return Text(One(txt_DeleteLayerText, txt_DeleteLayerOneElementText, 1), "Hills", 1); },
         "Delete the layer \"Hills\" with its 1 element?", "Die Ebene »Hills« mit ihrem 1 Element löschen?"},
        {[] { return Text(One(kStockLinesRejectedText, kStockOneLineRejectedText, 1), 1, "s.txt", "x"); },
         "1 line of \"s.txt\" could not be imported:\rx", "1 Zeile aus »s.txt« konnte nicht importiert werden:\rx"},
        {[] { return Text(One(txt_Inverted, txt_InvertedOne, 1), 1, 1); },
         "Selection inverted: 1 element deselected, 1 selected",
         "Auswahl umgekehrt: 1 Element abgewählt, 1 ausgewählt"},
        {[] { return Text(One(txt_Similar, txt_SimilarOne, 1), 1); }, "1 similar element selected",
         "1 ähnliches Element ausgewählt"},
        {[] { return Text(One(txt_SameScale, txt_SameScaleOne, 1), 1, "H0"); }, "1 track of scale H0 selected",
         "1 Gleis im Maßstab H0 ausgewählt"},
        {[] { return Text(One(txt_Texts, txt_TextsOne, 2), 2); }, "2 texts selected", "2 Texte ausgewählt"},
        {[] { return Text(One(txt_PaletteElementCount, txt_PaletteOneElement, 1), 1); }, "1 element", "1 Element"},
        {[] { return Text(One(txt_LoseElementsText, txt_LoseOneElementText, 1), 1); },
         "1 element lies outside the new size and will be removed. Change the size all the same?",
         "1 Element liegt außerhalb der neuen Größe und wird entfernt. Die Größe trotzdem ändern?"},
        {[] { return Text(One(PrintingIds::kPagesPrinted, PrintingIds::kOnePagePrinted, 1), 1); }, "1 page printed.",
         "1 Seite gedruckt."},
        {[&] { return stock(1, 1); }, "1 piece of 1 product", "1 Teil von 1 Artikel"},
        {[&] { return stock(4, 1); }, "4 pieces of 1 product", "4 Teile von 1 Artikel"},
        {[&] { return stock(1, 3); }, "1 piece of 3 products", "1 Teil von 3 Artikeln"},
        {[&] { return stock(4, 3); }, "4 pieces of 3 products", "4 Teile von 3 Artikeln"},
        {[&] { return partlist(1, 1); }, "1 piece of 1 product, total 12.50", "1 Teil von 1 Artikel, Summe 12.50"},
        {[&] { return partlist(2, 1); }, "2 pieces of 1 product, total 12.50", "2 Teile von 1 Artikel, Summe 12.50"},
        {[&] { return library(1, 1); }, "1 single-track element of 1 track element",
         "1 eingleisiges Element von 1 Gleiselement"},
        {[&] { return library(0, 1); }, "0 single-track elements of 1 track element",
         "0 eingleisige Elemente von 1 Gleiselement"},
        {[&] { return library(1, 7); }, "1 single-track element of 7 track elements",
         "1 eingleisiges Element von 7 Gleiselementen"},
        {[&] { return layout(1, 4); },
         "The layout file \"A.wkst\" is damaged: 1 of 4 elements could be read. - The layout was left as it was.",
         "Die Anlagendatei »A.wkst« ist beschädigt: 1 von 4 Elementen konnte gelesen werden. - Die Anlage blieb "
         "unverändert."},
        {[&] { return layout(0, 1); },
         "The layout file \"A.wkst\" is damaged: 0 of 1 element could be read. - The layout was left as it was.",
         "Die Anlagendatei »A.wkst« ist beschädigt: 0 von 1 Element konnten gelesen werden. - Die Anlage blieb "
         "unverändert."},
        {[] { return LibraryDamaged(1, 1); },
         "The track library \"H0\" is damaged or incomplete: 1 of its 1 piece could be read.",
         "Die Gleisbibliothek »H0« ist beschädigt oder unvollständig: 1 ihres 1 Teils konnte gelesen werden."},
        {[] { return LibraryMorePieces(1, 2); },
         "The track library \"H0\" is damaged: it says it holds 1 piece, but more follow. 2 pieces could be read.",
         "Die Gleisbibliothek »H0« ist beschädigt: Sie gibt 1 Teil an, es folgen aber mehr. 2 Teile konnten gelesen "
         "werden."},
        {[] { return LibraryMorePieces(0, 1); },
         "The track library \"H0\" is damaged: it says it holds 0 pieces, but more follow. 1 piece could be read.",
         "Die Gleisbibliothek »H0« ist beschädigt: Sie gibt 0 Teile an, es folgen aber mehr. 1 Teil konnte gelesen "
         "werden."},
    };
    // The same cases serve both languages, so a new one needs its English and its German text,
    // with tabs and line ends written as the language file yields them.
    ExpectTexts(cases);
}

// Both tests above run once for each language file named here; without this line neither would
// run. A further language needs its file in this list and an expected text of its own in the
// cases. LanguageName supplies the suffix of the test names, because GoogleTest allows no dot in
// them and "en.qv" could not be used as it is. The suite name must match the one given to TEST_P.
INSTANTIATE_TEST_SUITE_P(Languages, CountedTextsTest, testing::Values("en.qv", "de.qv"),
                         CountedTextsTest::LanguageName);
} // namespace
