/*
 * Checks the table that binds the nodes of an interface file to the fields of an owner. A case
 * lists the members of a file, fileOf turns them into JSON, and the reader builds the tree with a
 * Panel as owner, which passes the names on to its table. The table is then asked what is missing,
 * the log is matched line by line, and the bound fields are compared with the names in the file. A
 * separate test covers the parsing of numbered names on its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/BitmapFontLabel.h"
#include "engine/InterfaceDocument.h"
#include "engine/InterfaceReader.h"
#include "engine/Layer.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/Sprite.h"

using engine::Node;
using engine::Ref;
using engine::RefPtr;

namespace {

// An owner as the game's screens are: one table binds its members and says what is missing.
class Panel : public Node, public engine::MemberAssigner {
public:
    // The documents here are built in memory; this path is what the expected log lines quote.
    static constexpr const char* kFile = "ccbi/panel.ccbi";
    static constexpr int kStars = 3;
    static constexpr int kGoals = 2;

    // A record behind a numbered name: the table reaches `box` through the record stored under
    // that number.
    struct Goal {
        RefPtr<engine::Layer> box;
    };

    static RefPtr<Panel> create() { return RefPtr<Panel>(new Panel()); }

    static const engine::MemberTable<Panel>& members() {
        using engine::MemberNeed;
        // Built inside a function because the class is complete there, so rows can name fields
        // declared further down. Static storage keeps the returned reference valid. A numbered row
        // covers a run from 1: "s_StarSp" with 3 takes s_StarSp1 to s_StarSp3. The name in the
        // file need not match the field's.
        static constexpr engine::MemberRow<Panel> kRows[] = {
            engine::member<&Panel::m_TitleLa>("m_TitleLa"),
            engine::member<&Panel::m_PictureSp>("m_PictureSp"),
            engine::numbered<&Panel::m_Stars>("s_StarSp", kStars),
            engine::numbered<&Panel::m_Goals, &Goal::box>("n_GoalBox", kGoals),
            engine::member<&Panel::m_BadgeSp>("m_BadgeSp", MemberNeed::Optional),
        };
        static constexpr engine::MemberTable<Panel> kTable{kFile, kRows};
        return kTable;
    }
    // Names aimed at another object are refused before the table sees them. False leaves the name
    // to the reader, which logs it as not claimed; a node of the wrong kind still counts as
    // claimed, so it brings the assertion line but no "not claimed" line.
    bool assignMember(Ref* target, std::string_view name, Node* node) override {
        return target == this && members().bind(*this, name, node);
    }

    RefPtr<engine::BitmapFontLabel> m_TitleLa;
    RefPtr<engine::Sprite> m_PictureSp;
    std::map<int, RefPtr<engine::Sprite>> m_Stars;
    std::map<int, std::unique_ptr<Goal>> m_Goals;
    RefPtr<engine::Sprite> m_BadgeSp;

private:
    // Records for goals 1 to kGoals exist from the start, so at() finds one for a valid number and
    // `box` alone tells whether a node was bound.
    Panel() {
        for (int goal = 1; goal <= kGoals; ++goal) m_Goals[goal] = std::make_unique<Goal>();
    }
};

// File nodes, one a line: a member of each kind the panel takes, aimed at the owner.
std::string memberNode(std::string_view name, std::string_view kind, int tag) {
    // Sprites and labels get the picture or font they show; the other kinds get a tag alone. Name
    // and kind go into the JSON unescaped, so they must hold no quotes or backslashes.
    std::string properties = "\"tag\": " + std::to_string(tag);
    if (kind == "Sprite") properties += ", \"picture\": \"pic/star.png\"";
    if (kind == "BitmapFontLabel")
        properties += ", \"font\": \"fonts/digits.fnt\", \"text\": \"7\"";
    return "{\"class\": \"" + std::string(kind) + "\", \"member\": \"" + std::string(name) +
           "\", \"memberTarget\": \"owner\", \"properties\": {" + properties + "}}";
}

struct Member {
    std::string name;
    std::string kind;
};

// Every member the panel needs, in their right kinds, and the badge.
std::vector<Member> completeFile() {
    return {{"m_TitleLa", "BitmapFontLabel"}, {"m_PictureSp", "Sprite"}, {"s_StarSp1", "Sprite"},
            {"s_StarSp2", "Sprite"},          {"s_StarSp3", "Sprite"},   {"n_GoalBox1", "Layer"},
            {"n_GoalBox2", "Layer"},          {"m_BadgeSp", "Sprite"}};
}

// Works on its own copy, so calls can be nested around completeFile(). A name that is not in the
// list changes nothing, so a misspelt one would leave the file complete.
std::vector<Member> without(std::vector<Member> members, std::string_view name) {
    std::erase_if(members, [&](const Member& member) { return member.name == name; });
    return members;
}

std::vector<Member> withKind(std::vector<Member> members, std::string_view name, std::string kind) {
    // The kind is moved into the matching member, so a name must stand once in the list: a second
    // match would get a moved-from string.
    for (Member& member : members)
        if (member.name == name) member.kind = std::move(kind);
    return members;
}

std::vector<Member> plus(std::vector<Member> members, std::vector<Member> more) {
    members.insert(members.end(), more.begin(), more.end());
    return members;
}

std::string fileOf(const std::vector<Member>& members) {
    std::string children;
    // Tags count up from 1 in list order, so the complete file uses 1 to 8 and an added member
    // starts at 9.
    int tag = 1;
    for (const Member& member : members) {
        if (!children.empty()) children += ",\n";
        children += memberNode(member.name, member.kind, tag++);
    }
    return R"({"format": "fruit-interface", "version": 1, "root": {"class": "Node", "children": [)" +
           children + "]}}";
}

struct BindingCase {
    const char* name;
    std::vector<Member> file;
    // Empty when the file holds what the panel needs; the test derives the expected booleans from
    // that.
    std::string missing;  // what firstMissing answers
    // The log lines expected, each by the parts it contains; no other line is written.
    std::vector<std::vector<std::string_view>> lines;
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from InterfaceTest.
class MemberBindingTest : public InterfaceTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    // Counts the lines that contain the given parts in whatever order. An empty list of parts
    // would match every line.
    [[nodiscard]] int linesWithAll(const std::vector<std::string_view>& parts) const {
        return static_cast<int>(
            std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
                return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
                    return line.find(part) != std::string::npos;
                });
            }));
    }
};

constexpr std::string_view kNotSetUp = "the panel is not shown";

// A missing member costs one line, from the final check. A wrong kind costs two: the assertion
// while binding, then the final check, because the field stayed empty. The WrongKind row also
// expects this file's name and assignMember, so the assertion must point at the owner's code.
const BindingCase kCases[] = {
    {"AllBound", completeFile(), "", {}},
    {"OptionalMemberMayBeMissing", without(completeFile(), "m_BadgeSp"), "", {}},
    {"MissingName",
     without(completeFile(), "s_StarSp2"),
     "s_StarSp2",
     {{"ccbi/panel.ccbi: the member s_StarSp2 (kind Sprite) is missing or of another kind",
       kNotSetUp}}},
    {"MissingRecordMember",
     without(completeFile(), "n_GoalBox2"),
     "n_GoalBox2",
     {{"ccbi/panel.ccbi: the member n_GoalBox2 (kind Layer) is missing", kNotSetUp}}},
    {"WrongKind",
     withKind(completeFile(), "m_TitleLa", "Sprite"),
     "m_TitleLa",
     {{"assertion failed", "member \"m_TitleLa\" of ccbi/panel.ccbi",
       "wrong kind of node: Sprite, expected BitmapFontLabel", "MemberBindingTest.cpp",
       "assignMember"},
      {"ccbi/panel.ccbi: the member m_TitleLa (kind BitmapFontLabel) is missing", kNotSetUp}}},
    {"WrongKindOfANumberedMember",
     withKind(completeFile(), "s_StarSp3", "Node"),
     "s_StarSp3",
     {{"assertion failed", "member \"s_StarSp3\" of ccbi/panel.ccbi",
       "wrong kind of node: Node, expected Sprite"},
      {"the member s_StarSp3 (kind Sprite) is missing", kNotSetUp}}},
    // Names the table lacks, and numbers outside a run, are left to the reader: not claimed.
    {"ExtraNamesInTheFile",
     plus(completeFile(), {{"m_Extra", "Sprite"},
                           {"s_StarSp4", "Sprite"},
                           {"s_StarSp01", "Sprite"},
                           {"n_GoalBox", "Layer"}}),
     "",
     {{"member \"m_Extra\" not claimed"},
      {"member \"s_StarSp4\" not claimed"},
      {"member \"s_StarSp01\" not claimed"},
      {"member \"n_GoalBox\" not claimed"}}},
};

TEST_P(MemberBindingTest, TheTableBindsTheFileAndTellsWhatIsMissing) {
    const BindingCase& row = GetParam();
    const engine::InterfaceDocumentResult read = engine::readInterfaceDocument(fileOf(row.file));
    // Stops on a mistake in the generated JSON, which would otherwise look like a binding fault.
    ASSERT_TRUE(read.document) << read.error;
    RefPtr<Panel> panel = Panel::create();
    RefPtr<Node> root = engine::InterfaceReader(loadContext())
                            .readNodeGraph(*read.document, panel.get(), Panel::kFile);
    ASSERT_TRUE(root);

    const engine::MemberTable<Panel>& members = Panel::members();
    // Three questions about the same state. Just one line may appear for a missing member, so the
    // first two must answer silently; checkAllBound writes it, ending in the text passed here.
    EXPECT_EQ(members.firstMissing(*panel), row.missing);
    EXPECT_EQ(members.allBound(*panel), row.missing.empty());
    EXPECT_EQ(members.checkAllBound(*panel, kNotSetUp), row.missing.empty());

    for (const auto& parts : row.lines) EXPECT_EQ(linesWithAll(parts), 1) << parts.front();
    // Together with the loop above this makes the match exact: the expected lines occur once and
    // nothing else was logged.
    EXPECT_EQ(logLines.size(), row.lines.size()) << (logLines.empty() ? "" : logLines.front());

    // Whatever was bound is the node the file named, in the field its name gives.
    for (const Member& member : row.file) {
        // Stays null for names the table lacks and for nodes of the wrong kind, which the
        // comparison below then skips.
        Node* node = nullptr;
        if (member.name == "m_TitleLa") node = panel->m_TitleLa.get();
        if (member.name == "m_PictureSp") node = panel->m_PictureSp.get();
        if (member.name == "m_BadgeSp") node = panel->m_BadgeSp.get();
        // Zero means "not in this run" and fails the condition, so s_StarSp4 never reaches the
        // map.
        if (const int star = engine::numberedMember(member.name, "s_StarSp", Panel::kStars))
            node = engine::numberedNode(panel->m_Stars, star);
        if (const int goal = engine::numberedMember(member.name, "n_GoalBox", Panel::kGoals))
            node = panel->m_Goals.at(goal)->box.get();
        if (node) {
            EXPECT_EQ(node->memberName(), member.name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MemberBindingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbered members as the map's buttons ("level1" to "level120") and the goal slots use them.
TEST(NumberedMemberTest, ReadsTheNumberWithinTheRun) {
    // `last` is the highest number of the run, and `number` is the expected answer, 0 for a name
    // outside it.
    struct Row {
        std::string_view member;
        std::string_view prefix;
        int last;
        int number;
    };
    // The rows show a limit on digits as well as on value: no more than `last` has. With 120,
    // level007 has three digits and gives 7, while level0120 has four and gives 0 though it reads
    // as 120. With 4, n_AimSp03 fails the same way. Signs, trailing letters and a bare prefix give
    // 0 too.
    const Row rows[] = {
        {"n_AimSp1", "n_AimSp", 4, 1},   {"n_AimSp4", "n_AimSp", 4, 4},
        {"n_AimSp5", "n_AimSp", 4, 0},   {"n_AimSp0", "n_AimSp", 4, 0},
        {"n_AimSp03", "n_AimSp", 4, 0},  {"n_AimSp", "n_AimSp", 4, 0},
        {"n_AimSp2x", "n_AimSp", 4, 0},  {"m_AimSp2", "n_AimSp", 4, 0},
        {"level120", "level", 120, 120}, {"level121", "level", 120, 0},
        {"level007", "level", 120, 7},   {"level0120", "level", 120, 0},
        {"level-5", "level", 120, 0},    {"level+5", "level", 120, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(engine::numberedMember(row.member, row.prefix, row.last), row.number)
            << row.member;
}

}  // namespace
