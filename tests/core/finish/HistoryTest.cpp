/*
 * Exercises the station history, a CSV log that gains one entry for each finish that completes.
 * The first tests work on text alone: entries are formatted, parsed back, damaged on purpose, and
 * two station texts are compared for changed answers. The fixture tests go the whole way: a plan
 * is prepared from the station state and the files on disk, carried out, and the history then
 * parsed again from disk. State, output folder and a counting clock are shared within a test, so
 * the order of its finishes decides the entry numbers and times.
 */
#include "finish/History.h"
#include "core/CoreFixture.h"
#include "core/finish/FinishStation.h"
#include "finish/Finish.h"
#include "finish/FinishPlan.h"
#include "text/Errors.h"
#include "text/FileWriter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::stationReadyToFinish;

namespace {

// A stand-in digest for the core (the app uses SHA-256): FNV-1a in hex,
// enough to tell contents apart.
std::string testDigest(const std::string& bytes)
{
    unsigned long long h = 1469598103934665603ULL;
    // Taken as unsigned char because a plain char may be signed: a byte such as 0xE9 would then be
    // sign-extended and flip the high bits of h as well.
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ULL;
    // Sixteen hex digits for 64 bits plus the terminating zero; the zero padding in the format
    // keeps the length constant.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", h);
    return text;
}

history::Entry sampleEntry()
{
    history::Entry e;
    e.number = 1;
    e.time = "2024-05-01T07:30:00Z";
    e.user = "jo";
    e.computer = "field-pc";
    e.program = "Vantrel Halverd";
    e.version = "1.0";
    e.profileVersion = "V35.0";
    e.writtenBy = "Finish";
    // Quotes, a comma and a line break in one field: each would break a naive CSV row, so the
    // field has to be quoted and its quotes doubled.
    e.reason = "New sonde, \"Tavro 2\", added;\nsee the visit sheet";
    history::Item answer;
    answer.kind = history::Item::Kind::Answer;
    answer.section = "profiler";
    answer.name = "DF_MaxWaterDepth";
    answer.oldValue = "30.0";
    // The decimal comma is deliberate: unquoted, this value would split into two fields and shift
    // the rest of the row.
    answer.newValue = "25,0";
    history::Item file;
    file.name = "lake1.cr6";
    file.sha256 = "ab12";
    file.change = "changed";
    e.items = {answer, file};
    return e;
}

TEST(HistoryFile, EntryReadsBackAsWrittenWithQuotesCommasAndLineBreaks)
{
    const history::Entry e = sampleEntry();
    // The row ending varies, but the break inside the reason must stay a bare "\n" in both rounds,
    // as the search below expects.
    for (const char* end : {"\n", "\r\n"}) {
        const std::string text = history::formatEntry(e, true, end);
        // rfind with position 0 can match only at the start, so this checks that the header leads
        // the text.
        EXPECT_EQ(text.rfind("Entry,Time (UTC),User,", 0), 0u);
        EXPECT_NE(text.find("\"New sonde, \"\"Tavro 2\"\", added;\nsee the visit sheet\""), std::string::npos);
        const auto back = history::parseHistory(text, "h.csv");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], e);
    }
}

TEST(HistoryFile, DamagedTextIsRefusedWithItsFault)
{
    const std::string good = history::formatEntry(sampleEntry(), true, "\n");
    // Number 3 directly after entry 1, formatted without a header so that it can be appended: the
    // parser must notice the gap in the numbering.
    const std::string second = [] {
        auto e = sampleEntry();
        e.number = 3;
        return history::formatEntry(e, false, "\n");
    }();
    // Dropping one character removes just the last line end, and even that counts as cut short: a
    // final row without its line end can't be told from a half-written one. An empty text fails on
    // the header, not as a history with no entries.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {good.substr(0, good.size() - 1), "cut short"},
        {good.substr(0, good.size() - 20), "cut short"},
        {"Time,User\n", "header"},
        {"", "header"},
        {good + "1,x\n", "fields"},
        {good + second, "entry \"3\""},
        {good + "1,\"open\n", "not closed"},
    };
    for (const auto& c : cases) {
        try {
            history::parseHistory(c.text, "h.csv");
            ADD_FAILURE() << "read: " << c.text;
        } catch (const WizardError& e) {
            // The message must carry both the fault and the name given to parseHistory, since the
            // parser sees only text and can't know the file otherwise.
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("h.csv"), std::string::npos);
        }
    }
}

TEST(HistoryFile, ChangedAnswersNameSectionKeyOldAndNew)
{
    // The equal codeid must give no item. An added key has an empty old value and a removed one an
    // empty new value.
    const auto items = history::changedAnswers("[wizard]\ncodeid=a\n[profiler]\nDF_MaxWaterDepth=30.0\ngone=1\n",
                                               "[wizard]\ncodeid=a\n[profiler]\nDF_MaxWaterDepth=25.0\nadded=2\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].section + "|" + items[0].name + "|" + items[0].oldValue + "|" + items[0].newValue,
              "profiler|DF_MaxWaterDepth|30.0|25.0");
    EXPECT_EQ(items[1].name + "|" + items[1].oldValue + "|" + items[1].newValue, "added||2");
    EXPECT_EQ(items[2].name + "|" + items[2].oldValue + "|" + items[2].newValue, "gone|1|");
}

// Finishing a station with its history kept.
class History : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        out = root / "out";
        stationReadyToFinish(state, out);
        context.user = "jo";
        context.computer = "field-pc";
        context.program = "Vantrel Halverd";
        context.version = "1.0";
        context.writtenBy = "Finish";
        context.digest = testDigest;
        // Each call moves one day on, so the first entry is dated 2024-05-01 and the second
        // 2024-05-02. The single-digit pattern holds for nine calls per test. Capturing this lets
        // copies of the context share the one counter.
        context.utcNow = [this] { return "2024-05-0" + std::to_string(++clock) + "T07:30:00Z"; };
    }

    FinishPlan plan()
    {
        PlanRequest r;
        r.history = context;
        return prepareFinish(state, r);
    }

    // Plans afresh on each call, so changes made to the state or the disk since an earlier plan()
    // are included. A writer passed in replaces the way the history is written; the default is an
    // empty one.
    FinishResult finish(const std::string& reason = {}, history::Writer writer = {})
    {
        FinishRequest r;
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        r.reason = reason;
        r.writeHistory = std::move(writer);
        return carryOutPlan(plan(), r);
    }

    std::vector<history::Entry> entries(const fs::path& file) const
    {
        return history::parseHistory(read(file), file.string());
    }

    // The result points into p.files and is valid only as long as the plan lives; with a temporary
    // plan, use it within the same expression. Null when no row has that target.
    static const PlannedFile* row(const FinishPlan& p, const fs::path& target)
    {
        for (const auto& f : p.files)
            if (f.change.target == target)
                return &f;
        return nullptr;
    }

    fs::path out;
    history::Context context;
    int clock = 0;
};

TEST_F(History, EachFinishAppendsOneEntryWithItsAnswersFilesAndReason)
{
    const fs::path file = out / "lake1_History.csv";
    // Planning must not use up a clock tick: finish() below plans again, and its entry still
    // carries the first day.
    const FinishPlan first = plan();
    const PlannedFile* historyRow = row(first, file);
    ASSERT_NE(historyRow, nullptr);
    EXPECT_STREQ(rowMark(historyRow->change, false), "new");

    ASSERT_TRUE(finish().finished());
    auto e = entries(file);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].time, "2024-05-01T07:30:00Z");
    EXPECT_EQ(e[0].user + "|" + e[0].computer + "|" + e[0].writtenBy + "|" + e[0].profileVersion,
              "jo|field-pc|Finish|V35.0");
    std::vector<std::string> fileRows;
    for (const auto& item : e[0].items)
        if (item.kind == history::Item::Kind::File) {
            fileRows.push_back(item.name + " " + item.change);
            // The recorded digest must be that of the bytes now on disk, so this has to run before
            // another finish rewrites the files.
            EXPECT_EQ(item.sha256, testDigest(read(out / item.name))) << item.name;
        }
    EXPECT_EQ(fileRows, (std::vector<std::string>{"lake1.cr6 new", "lake1.hvd new", "Vantrel_Quarn_V35.0.dld new"}));

    const std::string before = read(file);
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    EXPECT_STREQ(rowMark(row(plan(), file)->change, false), "entry added");
    ASSERT_TRUE(finish("Longer interval for the winter").finished());
    const std::string after = read(file);
    // Comparing the old bytes as a prefix proves a pure append; parsing alone would miss a rewrite
    // with equal meaning.
    ASSERT_EQ(after.compare(0, before.size(), before), 0) << "an earlier entry was rewritten";
    e = entries(file);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].number, 2);
    EXPECT_EQ(e[1].reason, "Longer interval for the winter");
    std::vector<std::string> answers;
    // Reused from the first entry; without clearing, its three "new" rows would remain in the
    // comparison.
    fileRows.clear();
    for (const auto& item : e[1].items) {
        if (item.kind == history::Item::Kind::Answer)
            answers.push_back(item.section + " " + item.name + " " + item.oldValue + " " + item.newValue);
        else
            fileRows.push_back(item.name + " " + item.change);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"profiler PFL_INTVL_Time 60 120"}));
    EXPECT_EQ(fileRows, (std::vector<std::string>{"lake1.cr6 changed", "lake1.hvd changed",
                                                  "Vantrel_Quarn_V35.0.dld unchanged"}));
}

// The tables a new program erases on the logger are part of the entry that
// sends it: a changed parked interval erases Parked, nothing else.
TEST_F(History, EntryRecordsTheTablesTheNewProgramErases)
{
    const fs::path file = out / "lake1_History.csv";
    ASSERT_TRUE(finish().finished());
    state.PROFILERDEFS.set("SDI_HR_INTVL_Time", "120");
    ASSERT_TRUE(finish("Parked readings every two hours").finished());
    const auto e = entries(file);
    ASSERT_EQ(e.size(), 2u);
    // Both entries are searched and the entry number is put in front, so a table wrongly listed by
    // the first finish would show up as "1 ...".
    std::vector<std::string> tables;
    for (const auto& entry : e)
        for (const auto& item : entry.items)
            if (item.kind == history::Item::Kind::Table)
                tables.push_back(std::to_string(entry.number) + " " + item.section + " " + item.name);
    EXPECT_EQ(tables, (std::vector<std::string>{"2 lake1.cr6 Parked"}));
}

TEST_F(History, FileEditedByHandSinceTheLastEntryIsToldAndNoOtherIs)
{
    // No history yet: no claim, whatever is on disk.
    fs::create_directories(out);
    writeFileAtomically(out / "lake1.cr6", "' someone else's program\n");
    EXPECT_TRUE(plan().edited(false).empty());

    ASSERT_TRUE(finish().finished());
    EXPECT_TRUE(plan().edited(false).empty());
    // The file now differs from the digest in the last entry, which is what marks it as edited.
    writeFileAtomically(out / "lake1.cr6", read(out / "lake1.cr6") + "' extra sensor line\n");
    const FinishPlan p = plan();
    const auto edited = p.edited(false);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0]->change.target, out / "lake1.cr6");
    EXPECT_EQ(editedNotice(edited[0]->change), "edited outside Halverd since 2024-05-01T07:30:00Z");

    // A change Halverd makes itself is no edit: the file on disk is what it wrote.
    ASSERT_TRUE(finish().finished());
    // The next program will differ from the one on disk, yet the disk still matches the last
    // entry, so a pending change must not be taken for an edit.
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    EXPECT_TRUE(plan().edited(false).empty());
}

TEST_F(History, DamagedHistoryIsKeptAndANewOneStartedBesideIt)
{
    ASSERT_TRUE(finish().finished());
    const fs::path file = out / "lake1_History.csv";
    // An unfinished row without its line end, as an interrupted append would leave it.
    const std::string damaged = read(file) + "2,cut";
    writeFileAtomically(file, damaged);

    const FinishPlan p = plan();
    const PlannedFile* next = row(p, out / "lake1_History-2.csv");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->change.kind, PlannedChange::Kind::New);
    EXPECT_NE(next->change.reason.find("cannot be read"), std::string::npos) << next->change.reason;
    EXPECT_NE(next->change.reason.find("lake1_History-2.csv"), std::string::npos);
    // What the damaged file recorded cannot be trusted: no edit is claimed.
    writeFileAtomically(out / "lake1.cr6", "' replaced by hand\n");
    EXPECT_TRUE(plan().edited(false).empty());

    ASSERT_TRUE(finish("after the damage").finished());
    // Byte for byte the same: the finish went to the second file and neither repaired nor extended
    // the damaged one.
    EXPECT_EQ(read(file), damaged);
    const auto e = entries(out / "lake1_History-2.csv");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].reason, "after the damage");
}

TEST_F(History, WriteFailingPartWayThroughTheAppendLosesNoEarlierEntry)
{
    ASSERT_TRUE(finish("first").finished());
    const fs::path file = out / "lake1_History.csv";
    const std::string before = read(file);
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    // The system stops the write half way (killed, disk full): half of the new
    // bytes reach a temporary file, never the history.
    const FinishResult r = finish("second", [](const fs::path& target, std::string_view bytes) {
        writeFileAtomically(fs::path(target).concat(".part"), bytes.substr(0, bytes.size() / 2));
        throw WizardError("The file \"" + target.string() + "\" could not be written: no space left.");
    });
    // The writer's exception must come back as an outcome with a message instead of leaving
    // carryOutPlan.
    EXPECT_EQ(r.outcome, FinishResult::Outcome::WriteFailed);
    EXPECT_NE(r.message.find("history"), std::string::npos) << r.message;
    EXPECT_NE(r.report().find("lake1.cr6"), std::string::npos);
    EXPECT_EQ(read(file), before);
    ASSERT_EQ(entries(file).size(), 1u);

    // Uses the default writer again. The failed attempt must leave no gap: the parser refuses
    // skipped numbers, so "third" has to become entry 2.
    ASSERT_TRUE(finish("third").finished());
    const auto e = entries(file);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].reason, "first");
    EXPECT_EQ(e[1].reason, "third");
}

}  // namespace
