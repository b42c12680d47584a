/*
 * Builds node trees from interface files and checks what is bound, called, logged or refused on
 * the way. Members, handlers and custom properties are offered to the object they are aimed at;
 * members and handlers it does not take go on to the assigner or resolver given to the reader, and
 * what stays unclaimed is logged. The classes at the top play those parts: TestScreen is a root
 * that binds its own parts, DialogOwner an outside owner, and Recorder notes what reaches the
 * reader's own roles. The log is compared closely, since it is how a damaged file shows itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/BitmapFontLabel.h"
#include "engine/ControlButton.h"
#include "engine/InterfaceReader.h"
#include "engine/Layer.h"
#include "engine/LayerLoader.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/NodeLoadListener.h"
#include "engine/ParticleSystem.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"
#include "engine/SpriteLoader.h"
#include "engine/TimelineManager.h"

using engine::ControlEvent;
using engine::Node;
using engine::Ref;
using engine::RefPtr;

namespace {

// A game screen: binds its own members, handlers and custom properties, as the game's layers do.
class TestScreen : public engine::Layer,
                   public engine::MemberAssigner,
                   public engine::SelectorResolver,
                   public engine::NodeLoadListener {
public:
    static RefPtr<TestScreen> create(engine::Size size) {
        return RefPtr<TestScreen>(new TestScreen(size));
    }
    explicit TestScreen(engine::Size size) : engine::Layer(size) {}

    // Rows pair the name used in the file with a member, and the two may differ: mStarSp fills
    // m_StarSp. A node is looked up by the string, so renaming the member alone does not break the
    // binding.
    static const engine::MemberTable<TestScreen>& members() {
        static constexpr engine::MemberRow<TestScreen> kRows[] = {
            engine::member<&TestScreen::m_StarSp>("mStarSp"),
            engine::member<&TestScreen::m_NotASprite>("m_NotASprite"),
            engine::member<&TestScreen::m_Piece>("n_Piece"),
        };
        static constexpr engine::MemberTable<TestScreen> kTable{"ccbi/screen.ccbi", kRows};
        return kTable;
    }
    // Returning false for a different target or an unclaimed name lets the reader turn to its own
    // assigner.
    bool assignMember(Ref* target, std::string_view name, Node* node) override {
        return target == this && members().bind(*this, name, node);
    }
    bool assignCustomProperty(Ref* target, std::string_view name,
                              const engine::Value& value) override {
        if (target != this || name != "level") return false;
        level = value.asInt();
        return true;
    }
    // An empty handler means that the name was not found. The returned one captures this, so it
    // must not be called after the screen is gone.
    engine::ControlButton::Handler resolveControlSelector(Ref* target,
                                                          std::string_view name) override {
        if (target != this || name != "touchAddLifeBtn") return {};
        return [this](Ref*, ControlEvent event) { events.push_back(event); };
    }
    // Notes whether the star was bound by the time of this call, which shows that members are
    // assigned before a node is told it has loaded.
    void onNodeLoaded(Node*, engine::NodeLoader*) override {
        ++loadedCalls;
        starBoundWhenLoaded = m_StarSp != nullptr;
    }

    RefPtr<engine::Sprite> m_StarSp;
    RefPtr<engine::Sprite> m_NotASprite;
    RefPtr<Node> m_Piece;
    int level = 0;
    std::vector<ControlEvent> events;
    int loadedCalls = 0;
    bool starBoundWhenLoaded = false;
};

class TestBadge : public engine::Sprite, public engine::MemberAssigner {
public:
    static RefPtr<TestBadge> create() { return RefPtr<TestBadge>(new TestBadge()); }
    // Claims no member, so the badge takes part through its custom property alone.
    bool assignMember(Ref*, std::string_view, Node*) override { return false; }
    bool assignCustomProperty(Ref* target, std::string_view name,
                              const engine::Value& value) override {
        if (target != this || name != "shine") return false;
        shine = value.asBool();
        return true;
    }
    bool shine = false;
};

class TestScreenLoader : public engine::LayerLoader {
public:
    // Takes the size from the load context because the screen's constructor needs one. className
    // is left as inherited, so listeners see this loader as Layer.
    RefPtr<Node> createNode(const engine::LoadContext& context,
                            const engine::NodeProperties&) const override {
        return TestScreen::create(context.designSize);
    }
};
class TestBadgeLoader : public engine::SpriteLoader {
public:
    RefPtr<Node> createNode(const engine::LoadContext&,
                            const engine::NodeProperties&) const override {
        return TestBadge::create();
    }
};
// Stands for a loader that cannot make its node, to test how the reader treats a null root.
class FailingLoader : public engine::LayerLoader {
public:
    RefPtr<Node> createNode(const engine::LoadContext&,
                            const engine::NodeProperties&) const override {
        return nullptr;
    }
};

// The reader's own roles: records what reaches it.
class Recorder : public engine::MemberAssigner,
                 public engine::SelectorResolver,
                 public engine::NodeLoadListener {
public:
    // The name is copied because a string_view need not outlive the call. The pointers are plain
    // and own nothing, so compare them while the tree is still held.
    struct Member {
        Ref* target;
        std::string name;
        Node* node;
    };
    bool assignMember(Ref* target, std::string_view name, Node* node) override {
        members.push_back({target, std::string(name), node});
        return claimMembers;
    }
    // Notes the name and returns an empty callback, so from the reader's side the handler was not
    // found.
    engine::MenuItem::Callback resolveMenuItemSelector(Ref* target,
                                                       std::string_view name) override {
        resolved.emplace_back(name);
        return {};
    }
    void onNodeLoaded(Node* node, engine::NodeLoader* loader) override {
        loaded.push_back(node);
        loaderClasses.emplace_back(loader->className());
    }
    // Set to false to make the reader's last resort refuse too, which leads to the log line for an
    // unclaimed member.
    bool claimMembers = true;
    std::vector<Member> members;
    std::vector<std::string> resolved;
    std::vector<Node*> loaded;
    std::vector<std::string> loaderClasses;
};

// A dialog-like owner that binds the file's owner members and its close handler.
class DialogOwner : public Node, public engine::MemberAssigner, public engine::SelectorResolver {
public:
    static RefPtr<DialogOwner> create() { return RefPtr<DialogOwner>(new DialogOwner()); }
    static const engine::MemberTable<DialogOwner>& members() {
        static constexpr engine::MemberRow<DialogOwner> kRows[] = {
            engine::member<&DialogOwner::m_PanelSp>("m_PanelSp"),
            engine::member<&DialogOwner::m_TitleLa>("m_TitleLa"),
        };
        static constexpr engine::MemberTable<DialogOwner> kTable{"ccbi/dialog.ccbi", kRows};
        return kTable;
    }
    bool assignMember(Ref* target, std::string_view name, Node* node) override {
        return target == this && members().bind(*this, name, node);
    }
    engine::MenuItem::Callback resolveMenuItemSelector(Ref* target,
                                                       std::string_view name) override {
        if (target != this || name != "touchCloseBtn") return {};
        // Keeps the sender so that a test can tell which item was activated.
        return [this](Ref* sender) { closedBy = sender; };
    }
    RefPtr<engine::Sprite> m_PanelSp;
    RefPtr<engine::BitmapFontLabel> m_TitleLa;
    Ref* closedBy = nullptr;
};

// Starts from the engine's default loaders and adds the two game classes under the names the files
// use.
engine::NodeLoaderLibrary gameLibrary() {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader("TestScreen", std::make_shared<TestScreenLoader>());
    library.registerLoader("TestBadge", std::make_shared<TestBadgeLoader>());
    return library;
}

// Returns the first direct child of the kind, or null; deeper levels are not searched. The parent
// still owns the result.
template <typename T>
T* childOfKind(Node& parent) {
    for (const auto& child : parent.children())
        if (auto* typed = dynamic_cast<T*>(child.get())) return typed;
    return nullptr;
}

class InterfaceReaderTest : public InterfaceTest {};

// The owner is not part of the tree: it is passed to the reader beside the file name, and the
// file's bindings aimed at the owner reach it. The three children are the panel, the title and the
// menu.
TEST_F(InterfaceReaderTest, DialogBindsMembersAndHandlersToItsOwner) {
    auto owner = DialogOwner::create();
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/dialog.ccbi", owner.get());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->position(), (engine::Vec2{400, 640}));
    ASSERT_EQ(root->childrenCount(), 3u);

    ASSERT_TRUE(owner->m_PanelSp);
    EXPECT_EQ(owner->m_PanelSp->tag(), 5);
    EXPECT_EQ(owner->m_PanelSp->contentSize(), (engine::Size{40, 20}));
    ASSERT_TRUE(owner->m_TitleLa);
    EXPECT_EQ(owner->m_TitleLa->string(), "10");

    auto* menu = childOfKind<engine::Menu>(*root);
    ASSERT_NE(menu, nullptr);
    auto* item = childOfKind<engine::MenuItemImage>(*menu);
    ASSERT_NE(item, nullptr);
    // Activating the item directly runs the resolved handler without a touch. The sender it
    // receives must be the item itself.
    item->activate();
    EXPECT_EQ(owner->closedBy, item);

    auto* timelines = engine::TimelineManager::of(root.get());
    ASSERT_NE(timelines, nullptr);
    EXPECT_FLOAT_EQ(timelines->durationOf("appear"), 0.5f);
    EXPECT_FLOAT_EQ(timelines->durationOf("disappear"), 0.25f);
    EXPECT_EQ(timelines->runningTimeline(), "appear");  // plays on load
    EXPECT_EQ(root->opacity(), 0);                      // its first frame is applied at once
    // The message after << is evaluated on failure alone, so front() is not called on an empty
    // list when the check passes.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(InterfaceReaderTest, GameClassRootBindsItsOwnMembersHandlersAndCustomProperties) {
    const engine::NodeLoaderLibrary library = gameLibrary();
    Recorder recorder;
    // One recorder fills three roles, in the order assigner, resolver, load listener. No owner is
    // passed below, as this screen binds what belongs to it.
    engine::InterfaceReader reader(loadContext(), library, &recorder, &recorder, &recorder);
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/screen.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);

    ASSERT_TRUE(screen->m_StarSp);
    EXPECT_EQ(screen->m_StarSp->contentSize(), (engine::Size{16, 16}));
    EXPECT_EQ(screen->level, 3);
    // The nested file's root stands in its File node, with the File node's properties.
    ASSERT_TRUE(screen->m_Piece);
    EXPECT_EQ(screen->m_Piece->parent(), screen);
    EXPECT_EQ(screen->m_Piece->position(), (engine::Vec2{100, 200}));
    // Position and tag come from the node that includes the file, while the child with tag 88
    // comes from the included file. Both are present, so the included root was placed there with
    // its children.
    EXPECT_EQ(screen->m_Piece->tag(), 7);
    EXPECT_NE(screen->m_Piece->childByTag(88), nullptr);
    auto* pieceTimelines = engine::TimelineManager::of(screen->m_Piece.get());
    // The included piece keeps a timeline manager of its own, and its timeline does not start on
    // load.
    ASSERT_NE(pieceTimelines, nullptr);
    EXPECT_FLOAT_EQ(pieceTimelines->durationOf("Default Timeline"), 0.3f);
    EXPECT_FALSE(pieceTimelines->isRunning());

    // The badge is made by its game loader and claims its own custom property; its member is
    // aimed at the root, which does not claim it, so the reader's assigner gets it.
    auto* badge = childOfKind<TestBadge>(*screen);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->shine);
    ASSERT_FALSE(recorder.members.empty());
    EXPECT_EQ(recorder.members.back().name, "m_Badge");
    EXPECT_EQ(recorder.members.back().target, screen);
    EXPECT_EQ(recorder.members.back().node, badge);
    // The piece's own member ("m_PictureSp", aimed at the piece's root) went to the recorder too.
    EXPECT_EQ(recorder.members.front().name, "m_PictureSp");
    EXPECT_EQ(recorder.members.front().target, screen->m_Piece.get());

    // The screen hears of its own loading once and not of its children's, although it is a load
    // listener as well.
    EXPECT_EQ(screen->loadedCalls, 1);
    EXPECT_TRUE(screen->starBoundWhenLoaded);
    // The screen claims level and returns false for title, which is why title appears in the log.
    EXPECT_EQ(linesWith({"custom property \"title\" not claimed", "ccbi/screen.ccbi"}), 1);
}

// The file aims a node at m_NotASprite that is not a Sprite, so the pointer stays null and the
// load goes on. The log line names this source file and assignMember, the place where bind is
// called; moving that call to another function or file changes the line and fails this test.
TEST_F(InterfaceReaderTest, MemberOfTheWrongKindStaysEmptyAndLogsTheAssertionLine) {
    const engine::NodeLoaderLibrary library = gameLibrary();
    engine::InterfaceReader reader(loadContext(), library);
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/screen.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->m_NotASprite);
    EXPECT_EQ(
        linesWith({"assertion failed", "m_NotASprite", "InterfaceReaderTest.cpp", "assignMember"}),
        1);
}

TEST_F(InterfaceReaderTest, ControlHandlerHearsTheEventsTheFileNames) {
    const engine::NodeLoaderLibrary library = gameLibrary();
    engine::InterfaceReader reader(loadContext(), library);
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/screen.ccbi");
    auto* screen = dynamic_cast<TestScreen*>(root.get());
    ASSERT_NE(screen, nullptr);
    // The tree has to be in the running scene before the dispatcher can bring touches to its
    // button. Pressing and lifting at the same point gives a touch down followed by a touch up
    // inside.
    scene().addChild(root);
    auto& events = engine::Director::instance().eventDispatcher();
    events.touchBegan(0, {400, 100});
    events.touchEnded(0, {400, 100});
    EXPECT_EQ(screen->events,
              (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));
}

TEST_F(InterfaceReaderTest, LoadListenersHearChildrenBeforeParents) {
    const engine::NodeLoaderLibrary library = gameLibrary();
    Recorder recorder;
    engine::InterfaceReader reader(loadContext(), library, nullptr, nullptr, &recorder);
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/screen.ccbi");
    ASSERT_TRUE(root);
    // Every node once, the root last; the piece's picture before the piece's root.
    ASSERT_EQ(recorder.loaded.size(), 7u);
    EXPECT_EQ(recorder.loaded.back(), root.get());
    EXPECT_EQ(recorder.loaderClasses.back(), "Layer");
    auto* piece = dynamic_cast<TestScreen*>(root.get())->m_Piece.get();
    // Gives the position in the list of loaded nodes. A node that was not reported gives the
    // list's size, 7, which is more than the root's 6, so a missing child fails the comparison
    // below.
    const auto at = [&](Node* node) {
        return std::find(recorder.loaded.begin(), recorder.loaded.end(), node) -
               recorder.loaded.begin();
    };
    EXPECT_LT(at(piece->childByTag(88)), at(piece));
    for (const auto& child : root->children()) EXPECT_LT(at(child.get()), at(root.get()));
}

TEST_F(InterfaceReaderTest, BindingsAimedAtAnotherTargetReachTheReadersAssigner) {
    // The owner here is a plain node: the reader's assigner is asked, and told the target.
    auto owner = Node::create();
    Recorder recorder;
    // The recorder now refuses members, so both end in the log. It is still asked for both, which
    // shows that one refusal does not stop the next binding.
    recorder.claimMembers = false;
    engine::InterfaceReader reader(loadContext(), engine::NodeLoaderLibrary::defaults(), &recorder,
                                   &recorder);
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/dialog.ccbi", owner.get());
    ASSERT_TRUE(root);
    ASSERT_EQ(recorder.members.size(), 2u);
    EXPECT_EQ(recorder.members[0].target, owner.get());
    EXPECT_EQ(recorder.members[0].name, "m_PanelSp");
    EXPECT_EQ(recorder.resolved, std::vector<std::string>{"touchCloseBtn"});
    EXPECT_EQ(linesWith({"ccbi/dialog.ccbi", "member \"m_PanelSp\" not claimed"}), 1);
    EXPECT_EQ(linesWith({"ccbi/dialog.ccbi", "no handler \"touchCloseBtn\" found"}), 1);
}

// An unregistered game class falls back to the engine class that the file names beside it, so the
// tree still loads. What is lost is the game's type, and one line says so.
TEST_F(InterfaceReaderTest, WithoutTheGameLoadersTheEngineClassIsMade) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/screen.ccbi");
    ASSERT_TRUE(root);
    EXPECT_EQ(dynamic_cast<TestScreen*>(root.get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::Layer*>(root.get()), nullptr);
    EXPECT_EQ(linesWith({"ccbi/screen.ccbi", "no loader for the class TestScreen (made as Layer)"}),
              1);
}

// Tags 1 to 6 show that the siblings of a bad entry survive. A refused property leaves its
// default, as with the position (0, 0) of node 2. Each fault is searched for with the file name
// and must appear in exactly one line.
TEST_F(InterfaceReaderTest, BadContentIsSkippedNodeByNodeWithOneLineEach) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/sloppy.ccbi");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->childrenCount(), 6u);
    for (int tag = 1; tag <= 6; ++tag) EXPECT_NE(root->childByTag(tag), nullptr) << tag;
    EXPECT_NE(dynamic_cast<engine::Sprite*>(root->childByTag(4)), nullptr);
    EXPECT_EQ(root->childByTag(2)->position(), (engine::Vec2{0, 0}));
    for (const char* what :
         {"unknown member \"comment\"", "unknown class Gizmo",
          "unknown property \"sparkle\" of a Sprite",
          "property \"position\" has a value of the wrong shape",
          "no loader for the class Unregistered",
          "a Node calls no handler", "\"wobble\" cannot be animated", "a position is [x, y]",
          "\"nope\": no such timeline"})
        EXPECT_EQ(linesWith({"ccbi/sloppy.ccbi", what}), 1) << what;
    EXPECT_EQ(linesWith({"interface file ccbi/missing.ccbi", "file not found"}), 1);
}

// Parsing happens once and building twice, which the log makes visible: a complaint from parsing
// is counted once, a complaint from building twice. The trees share the parsed document but
// neither nodes nor timeline managers.
TEST_F(InterfaceReaderTest, EachFileIsReadOnceAndBuiltAnew) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> first = reader.readNodeGraphFromFile("ccbi/sloppy.ccbi");
    RefPtr<Node> second = reader.readNodeGraphFromFile("ccbi/sloppy.ccbi");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(engine::TimelineManager::of(first.get()), engine::TimelineManager::of(second.get()));
    EXPECT_EQ(engine::InterfaceDocumentCache::instance().size(),
              1u);  // the missing file is not kept
    EXPECT_EQ(linesWith({"ccbi/sloppy.ccbi", "unknown member \"comment\""}), 1);  // said when read
    EXPECT_EQ(linesWith({"ccbi/sloppy.ccbi", "unknown class Gizmo"}), 2);         // said when built
    EXPECT_EQ(linesWith({"interface file ccbi/missing.ccbi", "file not found"}), 1);  // a broken file: once
}

// A broken file used many times while a file is built (a button file in every level button) is
// one line with the count of its uses; later uses add none.
TEST_F(InterfaceReaderTest, ABrokenFileIsLoggedOnceWithTheCountOfItsUses) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/buttons.ccbi");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->childrenCount(), 5u) << "each use falls back to an empty node or the stand-in";
    // Five fallbacks make two lines: three uses of the broken interface file and two of the
    // missing picture, counted apart.
    EXPECT_EQ(logLines.size(), 2u);
    EXPECT_EQ(linesWith({"interface file ccbi/cut.ccbi: ", "(3 uses fell back)"}), 1);
    EXPECT_EQ(linesWith({"missing picture: pic/none.png (2 uses fell back)"}), 1);
    // With the log emptied, a second build and a direct read of the broken file must both stay
    // silent, so the report holds across separate reads.
    logLines.clear();
    (void)reader.readNodeGraphFromFile("ccbi/buttons.ccbi");
    (void)reader.readNodeGraphFromFile("ccbi/cut.ccbi");
    EXPECT_TRUE(logLines.empty());
}

// The document parses, since 2000000000 still fits a 32-bit int; the refusal comes when the node
// is built. The property is dropped and not clamped, which leaves the system at 100. The name
// effect.ccbi is passed in for the log, as this document was not read from a file.
TEST_F(InterfaceReaderTest, ParticleCountsOfDamagedFilesAreRefused) {
    const auto result = engine::readInterfaceDocument(R"({"format": "fruit-interface", "version": 1,
        "root": {"class": "ParticleSystem", "properties": {"totalParticles": 2000000000}}})");
    ASSERT_NE(result.document, nullptr);
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraph(*result.document, nullptr, "effect.ccbi");
    auto* particles = dynamic_cast<engine::ParticleSystem*>(root.get());
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->totalParticles(), 100);
    EXPECT_EQ(
        linesWith({"effect.ccbi", "property \"totalParticles\" has a value of the wrong shape"}),
        1);
}

TEST_F(InterfaceReaderTest, FileThatIncludesItselfStopsAtTheDepthLimit) {
    engine::InterfaceReader reader(loadContext());
    RefPtr<Node> root = reader.readNodeGraphFromFile("ccbi/self.ccbi");
    ASSERT_TRUE(root);
    int depth = 0;
    // Follows the first child down and counts the steps. The chain ends because the innermost
    // include is left without children, giving 8 steps for a limit of 8.
    for (Node* node = root.get(); node->childrenCount() > 0; node = node->children().front().get())
        ++depth;
    EXPECT_EQ(depth, engine::InterfaceReader::kMaxFileDepth);
    EXPECT_EQ(linesWith({"ccbi/self.ccbi", "nested more than 8 files deep"}), 1);
}

// An unreadable file asked for directly gives null, while a missing file inside another one leaves
// the rest of that tree standing. The whole line is compared here: the path appears first as the
// file being read and again in the reason.
TEST_F(InterfaceReaderTest, UnreadableFileGivesNullAndOneLine) {
    engine::InterfaceReader reader(loadContext());
    EXPECT_FALSE(reader.readNodeGraphFromFile("ccbi/none.ccbi"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "interface file ccbi/none.ccbi: file not found: ccbi/none.ccbi");
}

// Registering under an existing class name puts the failing loader in charge of the root. A loader
// that returns null is not replaced by the engine class, unlike a class with no loader at all, so
// the whole read gives null.
TEST_F(InterfaceReaderTest, RootWhoseLoaderFailsGivesNull) {
    engine::NodeLoaderLibrary library = engine::NodeLoaderLibrary::withDefaults();
    library.registerLoader("TestScreen", std::make_shared<FailingLoader>());
    engine::InterfaceReader reader(loadContext(), library);
    EXPECT_FALSE(reader.readNodeGraphFromFile("ccbi/screen.ccbi"));
    EXPECT_EQ(linesWith({"ccbi/screen.ccbi", "the root node could not be made"}), 1);
}

}  // namespace
