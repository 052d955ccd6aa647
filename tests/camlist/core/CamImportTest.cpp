// Cams from outside: dropped addresses, the names proposed for them, and the CSV files of
// Import and Export, read without any widget.
#include <gtest/gtest.h>

#include "CamImport.h"

namespace {
QStringList Reasons(const ImportPlan& plan)
{
    QStringList reasons;
    for (const SkippedImportRow& row : plan.skipped)
        reasons << QStringLiteral("%1: %2").arg(row.line).arg(row.reason);
    return reasons;
}

QList<CamRecord> Added(const ImportPlan& plan)
{
    QList<CamRecord> records;
    for (const ImportRow& row : plan.toAdd)
        records << row.record;
    return records;
}
}  // namespace

TEST(DroppedAddress, ALinkOrAnImageAddsItsAddressAndAFileOrOtherTextNothing)
{
    using Kind = DroppedAddress::Kind;
    // A browser's image: its address in text/uri-list (comment lines are skipped).
    DroppedAddress dropped = ReadDroppedAddress("# dragged\r\nhttps://cams.example/harbour/live.jpg\r\n", "Harbour");
    EXPECT_EQ(dropped.kind, Kind::CamAddress);
    EXPECT_EQ(dropped.text, "https://cams.example/harbour/live.jpg");
    // A link as plain text, and a stream address.
    EXPECT_EQ(ReadDroppedAddress({}, "  http://h.example/a.jpg \n").text, "http://h.example/a.jpg");
    EXPECT_EQ(ReadDroppedAddress({}, "rtsp://10.0.0.5:554/stream1").kind, Kind::CamAddress);
    // A picture file on this computer.
    dropped = ReadDroppedAddress("file:///home/ann/Pictures/harbour.jpg\r\n", "/home/ann/Pictures/harbour.jpg");
    EXPECT_EQ(dropped.kind, Kind::LocalFile);
    EXPECT_EQ(dropped.text, "/home/ann/Pictures/harbour.jpg");
    EXPECT_EQ(ReadDroppedAddress({}, "/tmp/a.jpg").kind, Kind::LocalFile);
    // Words, another scheme, an address with a blank in it.
    EXPECT_EQ(ReadDroppedAddress({}, "the harbour cam").kind, Kind::Nothing);
    EXPECT_EQ(ReadDroppedAddress("ftp://h.example/a.jpg\r\n", {}).kind, Kind::Nothing);
    EXPECT_EQ(ReadDroppedAddress({}, "http://h.example/a b.jpg").kind, Kind::Nothing);
    EXPECT_EQ(ReadDroppedAddress({}, "http:///a.jpg").kind, Kind::Nothing);
}

TEST(DroppedAddress, TheProposedNameIsHostAndPathWithoutUserPartAndNotTaken)
{
    EXPECT_EQ(ProposedCamName("http://www.harbour.example/cams/pier.jpg", {}), "harbour.example pier");
    EXPECT_EQ(ProposedCamName("https://ann:secret@cam.example:8443/snap/", {}), "cam.example snap");
    EXPECT_EQ(ProposedCamName("http://10.0.0.5/", {}), "10.0.0.5");
    EXPECT_EQ(ProposedCamName("http://h.example/%5Bname%5Dx.jpg", {}), "h.example x");
    EXPECT_EQ(ProposedCamName("http://h.example/a.jpg", {"h.example a", "h.example a 2"}), "h.example a 3");
}

TEST(CamImport, ACsvFileAddsItsGoodRowsAndSkipsDuplicatesAndBadRowsWithTheirReason)
{
    const QByteArray csv = "name,address,refresh\r\n"
                           "Harbour,http://h.example/a.jpg,30\r\n"
                           "\"Pier, north\", http://p.example/b.jpg , 15\r\n"
                           "\"Say \"\"cheese\"\"\",http://c.example/c.jpg,\r\n"
                           "Bridge,http://b.example/old.jpg,60\r\n"
                           "Other,http://listed.example/x.jpg,60\r\n"
                           "Harbour,http://h2.example/a.jpg,30\r\n"
                           "Copy,http://h.example/a.jpg,30\r\n"
                           "Ftp,ftp://f.example/a.jpg,30\r\n"
                           "Slow,http://s.example/a.jpg,often\r\n"
                           "Alone\r\n"
                           ",http://n.example/a.jpg,5\r\n"
                           "\"Two\r\nlines\",http://t.example/a.jpg,5\r\n"
                           "Marked[NAME],http://m.example/a.jpg,5\r\n"
                           "\r\n"
                           "Last,http://l.example/a.jpg,5";
    const ImportPlan plan = PlanCamImport(csv, {"Bridge", "Listed"}, {{"Listed", "http://listed.example/x.jpg", "60"}});
    EXPECT_TRUE(plan.csv);
    EXPECT_EQ(Added(plan),
              (QList<CamRecord>{{"Harbour", "http://h.example/a.jpg", "30"},
                                {"Pier, north", "http://p.example/b.jpg", "15"},
                                {"Say \"cheese\"", "http://c.example/c.jpg", "60"},
                                {"Last", "http://l.example/a.jpg", "5"}}));
    EXPECT_EQ(plan.toAdd.constLast().line, 17);
    EXPECT_EQ(Reasons(plan),
              (QStringList{
                  "5: a cam named \"Bridge\" is in the list already",
                  "6: the cam \"Listed\" in the list has this address",
                  "7: line 2 has the name \"Harbour\" already",
                  "8: line 2 has the address already",
                  "9: \"ftp://f.example/a.jpg\" is not a cam address (http, https, rtsp or rtsps)",
                  "10: the refresh time \"often\" is not a whole number of seconds",
                  "11: it has 1 of the 2 fields a cam needs",
                  "12: it has no name",
                  "13: a field holds a line break",
                  "15: a name may not hold \"[name]\"",
              }));
    EXPECT_EQ(plan.skipped.at(1).text, "Other,http://listed.example/x.jpg,60");

    // The columns by their titles, "url" for the address, no refresh column: 60 seconds.
    const ImportPlan reordered = PlanCamImport("URL;x,Name\nhttp://a.example/1.jpg,A\n", {}, {});
    EXPECT_FALSE(reordered.csv) << "no address column: not this CSV";
    const ImportPlan byTitle = PlanCamImport("\"url\",Name\nhttp://a.example/1.jpg,A\n\"unclosed,B\n", {}, {});
    EXPECT_EQ(Added(byTitle), (QList<CamRecord>{{"A", "http://a.example/1.jpg", "60"}}));
    EXPECT_EQ(Reasons(byTitle), QStringList{"3: a quote is never closed"});
}

TEST(CamImport, AListOfAddressesGetsNamesFromTheAddresses)
{
    const QByteArray list = "# my cams\n"
                            "http://www.harbour.example/cam/live.jpg\n"
                            "\n"
                            "  https://harbour.example/cam/live.png  \n"
                            "http://www.harbour.example/cam/live.jpg\n"
                            "Pier,http://p.example/a.jpg,30\n"
                            "rtsp://10.0.0.5/stream1\n";
    const ImportPlan plan = PlanCamImport(list, {"harbour.example live"}, {});
    EXPECT_FALSE(plan.csv);
    EXPECT_EQ(Added(plan),
              (QList<CamRecord>{{"harbour.example live 2", "http://www.harbour.example/cam/live.jpg", "60"},
                                {"harbour.example live 3", "https://harbour.example/cam/live.png", "60"},
                                {"10.0.0.5 stream1", "rtsp://10.0.0.5/stream1", "60"}}));
    EXPECT_EQ(Reasons(plan),
              (QStringList{"5: line 2 has the address already",
                           "6: it is not a cam address (http, https, rtsp or rtsps); a CSV file "
                           "begins with the header row name,address,refresh"}));
}

TEST(CamExport, TheCsvQuotesWhatNeedsItAndComesBackWholeThroughImport)
{
    const QList<CamRecord> cams = {{"Harbour", "http://h.example/a.jpg", "30"},
                                   {"Pier, north", "http://ann:pa,ss@p.example/b.jpg", "15"},
                                   {"Say \"cheese\"", "http://c.example/c.jpg", "3600"},
                                   {" Blank ends ", "https://b.example/", "5"},
                                   {QString::fromUtf8("Café €"), "http://e.example/x.jpg?a=1&b=2", "60"}};
    const QByteArray csv = CamListCsv(cams);
    EXPECT_EQ(csv,
              QString::fromUtf8("name,address,refresh\r\n"
                                "Harbour,http://h.example/a.jpg,30\r\n"
                                "\"Pier, north\",\"http://ann:pa,ss@p.example/b.jpg\",15\r\n"
                                "\"Say \"\"cheese\"\"\",http://c.example/c.jpg,3600\r\n"
                                "\" Blank ends \",https://b.example/,5\r\n"
                                "Café €,http://e.example/x.jpg?a=1&b=2,60\r\n")
                  .toUtf8());
    const ImportPlan plan = PlanCamImport(csv, {}, {});
    EXPECT_TRUE(plan.skipped.isEmpty()) << Reasons(plan).join('\n').toStdString();
    EXPECT_EQ(Added(plan), cams);
    // Imported again into the list it came from: every row is a duplicate.
    EXPECT_TRUE(PlanCamImport(csv,
                              {"Harbour", "Pier, north", "Say \"cheese\"", " Blank ends ", QString::fromUtf8("Café €")},
                              cams)
                    .toAdd.isEmpty());
}
