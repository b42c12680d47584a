/*
 * Builds a tree of nodes from an interface document, a file's or one already parsed. For a node,
 * buildNode picks a loader, lets it create the node, applies properties and key frame tracks,
 * builds the children, and only then binds custom properties, member and handler and reports the
 * node as loaded. A Build carries the state of one document through this recursion: owner, root
 * and timelines. A File node starts a nested read with its own Build but the same owner. Most
 * mistakes in a document cost a warning and the faulty part, not the whole tree.
 */
#include "engine/InterfaceReader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/BrokenFiles.h"
#include "engine/InterfaceDocumentCache.h"
#include "engine/Log.h"
#include "engine/MemberAssigner.h"
#include "engine/NodeLoadListener.h"
#include "engine/SelectorResolver.h"
#include "engine/TimelineManager.h"

namespace engine {

namespace {

// Names are matched exactly, case included. The size is part of the type, so it has to change with
// the entries: a larger size than the list would leave entries with an empty name.
constexpr std::array<std::pair<std::string_view, ControlEvent>, 8> kControlEvents{{
    {"touchDown", ControlEvent::TouchDown},
    {"dragInside", ControlEvent::DragInside},
    {"dragOutside", ControlEvent::DragOutside},
    {"dragEnter", ControlEvent::DragEnter},
    {"dragExit", ControlEvent::DragExit},
    {"touchUpInside", ControlEvent::TouchUpInside},
    {"touchUpOutside", ControlEvent::TouchUpOutside},
    {"touchCancel", ControlEvent::TouchCancel},
}};

// Used when the library has no "Node" loader.
const NodeLoader& plainLoader() {
    // One shared instance, made on first use and kept until the program ends, so callers may hold
    // the returned reference.
    static const NodeLoader loader;
    return loader;
}

// Names a node in warnings. Path root/0, class Sprite, custom class Hero and member boss give:
// node root/0 (Sprite Hero "boss"). Empty parts are left out.
std::string describe(const std::string& path, const InterfaceNode& spec) {
    std::string text = "node " + path + " (" + spec.className;
    if (!spec.customClass.empty()) text += " " + spec.customClass;
    if (!spec.member.empty()) text += " \"" + spec.member + "\"";
    return text + ")";
}

}  // namespace

// State of one document while its tree is built. It refers to the document without owning it, so
// the caller must keep the document alive until the build returns. The pointers do not own their
// objects either.
struct InterfaceReader::Build {
    const InterfaceDocument& document;
    std::string file;
    Ref* owner = nullptr;
    // Null until the root is made; buildNode recognises the root by that.
    Node* root = nullptr;
    TimelineManager* timelines = nullptr;

    void warn(const std::string& where, const std::string& what) const {
        log::warning("%s: %s: %s", file.c_str(), where.c_str(), what.c_str());
    }
};

// The assigner, resolver and listener may each be null: they are checked before each use and serve
// as a second choice after the objects in the tree or the owner.
InterfaceReader::InterfaceReader(LoadContext context, const NodeLoaderLibrary& library,
                                 MemberAssigner* assigner, SelectorResolver* resolver,
                                 NodeLoadListener* listener)
    : m_context(context),
      m_library(library),
      m_assigner(assigner),
      m_resolver(resolver),
      m_listener(listener) {}

// Returns null when the file cannot be read or is nested too deep. Inside another file that is not
// fatal, because buildFileNode puts an empty node in its place.
RefPtr<Node> InterfaceReader::readNodeGraphFromFile(std::string_view file, Ref* owner) {
    const std::string name(file);
    // Checked before the document is fetched, as this is what ends the recursion of a file that
    // includes itself.
    if (m_fileDepth >= kMaxFileDepth) {
        BrokenFiles::instance().fellBack("interface file " + name + ": nested more than " +
                                         std::to_string(kMaxFileDepth) + " files deep (a file that includes itself?)");
        return nullptr;
    }
    std::string error;
    // This shared pointer keeps the document alive during the build, even if the cache drops it
    // meanwhile.
    std::shared_ptr<const InterfaceDocument> document =
        InterfaceDocumentCache::instance().document(file, error);
    if (!document) {
        BrokenFiles::instance().fellBack("interface file " + name + ": " + error);
        return nullptr;
    }
    return readNodeGraph(*document, owner, file);
}

RefPtr<Node> InterfaceReader::readNodeGraph(const InterfaceDocument& document, Ref* owner,
                                            std::string_view file) {
    Build build{document, file.empty() ? std::string("interface file") : std::string(file), owner};
    const BrokenFiles::Batch brokenFiles;  // a file nested many times is logged once, with its count
    // Counts the reads in progress, not the files read so far: two File nodes side by side are
    // read at the same depth, and only one inside the other goes deeper.
    ++m_fileDepth;
    RefPtr<Node> root = buildNode(build, document.root, "root");
    --m_fileDepth;
    if (!root) BrokenFiles::instance().fellBack(build.file + ": the root node could not be made");
    return root;
}

// Makes one node with everything below it. The path gives the position in the document: root/0/2
// is the third child of the root's first child. Returns null when the loader makes no node, and
// the children are then not built at all.
RefPtr<Node> InterfaceReader::buildNode(Build& build, const InterfaceNode& spec,
                                        const std::string& path) {
    // File nodes leave here, before a loader is looked up, since their node comes from another
    // document.
    if (spec.className == InterfaceNode::kFileClass) return buildFileNode(build, spec, path);
    const NodeLoader& loader = loaderFor(build, spec, path);
    RefPtr<Node> node = loader.createNode(m_context, spec.properties);
    if (!node) {
        build.warn(describe(path, spec), "its loader made no node (left out)");
        return nullptr;
    }
    // Parents are made before their children, so the first node to get here is the root. It must
    // be recorded now, because the members and handlers of nodes below may be aimed at it.
    const bool isRoot = build.root == nullptr;
    if (isRoot) {
        build.root = node.get();
        RefPtr<TimelineManager> timelines = TimelineManager::create(m_context.textures, node.get());
        // All timelines are added before any track, because addTrack below looks them up by name.
        for (const InterfaceTimeline& timeline : build.document.timelines)
            timelines->addTimeline(timeline.name, timeline.duration, timeline.next);
        // The plain pointer has to be taken before the move, which leaves the local RefPtr empty.
        build.timelines = timelines.get();
        node->setUserObject(std::move(timelines));
    }
    applyProperties(build, loader, *node, spec, path);
    addTracks(build, *node, spec, path);
    // Children are finished before this node's own bindings. When the root is reported as loaded,
    // the members aimed at it from below have therefore been offered already.
    for (std::size_t i = 0; i < spec.children.size(); ++i) {
        RefPtr<Node> child = buildNode(build, spec.children[i], path + "/" + std::to_string(i));
        // A child that could not be made is left out, but the others keep the index they have in
        // the document, so paths in warnings still match it. The loader decides how the child is
        // attached.
        if (child) loader.addChildNode(*node, std::move(child));
    }
    assignCustomProperties(build, *node, spec, path);
    assignMember(build, *node, spec, path);
    bindHandler(build, loader, *node, spec, path);
    // Started only now, when the tracks of the whole tree have been added.
    if (isRoot && !build.document.autoplay.empty())
        build.timelines->runTimeline(build.document.autoplay);
    notifyLoaded(*node, loader);
    return node;
}

// Reads the named file and treats its root as this node. The properties, tracks, custom properties
// and member given here come from the outer document, so they are applied on top of what the
// nested file set, and the member goes to the outer root or the owner. There is no notifyLoaded
// call, as the nested read has already reported its root.
RefPtr<Node> InterfaceReader::buildFileNode(Build& build, const InterfaceNode& spec,
                                            const std::string& path) {
    // A file that gives no node has said why (once for all its uses): an empty node stands in.
    RefPtr<Node> node = readNodeGraphFromFile(spec.file, build.owner);
    if (!node) node = Node::create();
    if (!spec.children.empty())
        build.warn(describe(path, spec), "a File node has no children (skipped)");
    if (!spec.customClass.empty())
        build.warn(describe(path, spec), "a File node has no game class (ignored)");
    // Only the properties known to the basic loader can be set here, whatever kind of node the
    // nested file has as its root.
    const NodeLoader& loader = plainLoader();
    applyProperties(build, loader, *node, spec, path);
    addTracks(build, *node, spec, path);
    assignCustomProperties(build, *node, spec, path);
    assignMember(build, *node, spec, path);
    if (!spec.handler.empty())
        build.warn(describe(path, spec), "a File node has no handler (ignored)");
    return node;
}

// Tries the custom class, then the class name, then the library's "Node" loader and last the plain
// one, so a loader is found in every case. Falling back past a named class gives a warning.
const NodeLoader& InterfaceReader::loaderFor(const Build& build, const InterfaceNode& spec,
                                             const std::string& path) const {
    if (!spec.customClass.empty()) {
        if (const NodeLoader* custom = m_library.loader(spec.customClass)) return *custom;
        build.warn(describe(path, spec), "no loader for the class " + spec.customClass +
                                             " (made as " + spec.className + ")");
    }
    if (const NodeLoader* loader = m_library.loader(spec.className)) return *loader;
    build.warn(describe(path, spec), "unknown class " + spec.className + " (made as a plain node)");
    if (const NodeLoader* loader = m_library.loader("Node")) return *loader;
    return plainLoader();
}

// Goes through the properties in document order, including those the loader already used to create
// the node. A refused property does not stop the ones after it.
void InterfaceReader::applyProperties(const Build& build, const NodeLoader& loader, Node& node,
                                      const InterfaceNode& spec, const std::string& path) const {
    for (const auto& [name, value] : spec.properties.entries) {
        switch (loader.setProperty(m_context, node, name, value)) {
            case PropertyResult::Applied:
                break;
            case PropertyResult::Unknown:
                build.warn(describe(path, spec), "unknown property \"" + name + "\" of a " +
                                                     std::string(loader.className()) +
                                                     " (skipped)");
                break;
            case PropertyResult::Invalid:
                build.warn(describe(path, spec),
                           "property \"" + name + "\" has a value of the wrong shape (skipped)");
                break;
        }
    }
}

void InterfaceReader::addTracks(const Build& build, Node& node, const InterfaceNode& spec,
                                const std::string& path) const {
    for (const InterfaceTrack& track : spec.tracks) {
        if (!build.timelines->addTrack(track.timeline, &node, track.property, track.keys))
            build.warn(describe(path, spec),
                       "no timeline \"" + track.timeline + "\" (key frames skipped)");
    }
}

// Offers each property to the node itself first, if it is a MemberAssigner, and then to the
// reader's assigner. A property that neither claims gives a warning.
void InterfaceReader::assignCustomProperties(const Build& build, Node& node,
                                             const InterfaceNode& spec,
                                             const std::string& path) const {
    auto* own = dynamic_cast<MemberAssigner*>(&node);
    for (const auto& [name, value] : spec.customProperties.entries) {
        bool claimed = own && own->assignCustomProperty(&node, name, value);
        // The comparison keeps an object that plays both roles from being asked twice about the
        // same property.
        if (!claimed && m_assigner && m_assigner != own)
            claimed = m_assigner->assignCustomProperty(&node, name, value);
        if (!claimed)
            build.warn(describe(path, spec), "custom property \"" + name + "\" not claimed");
    }
}

Ref* InterfaceReader::targetOf(const Build& build, BindingTarget target) const {
    return target == BindingTarget::Owner ? build.owner : build.root;
}

// Offers the node to its target, the root or the owner, and then to the reader's assigner. Unlike
// custom properties, it is the target that is asked first here, not the node.
void InterfaceReader::assignMember(const Build& build, Node& node, const InterfaceNode& spec,
                                   const std::string& path) const {
    if (spec.member.empty()) return;
    // Both names are set by one call, so the current handler name is passed back in to keep it.
    // bindHandler does the same with the member name.
    node.setBindingNames(spec.member, node.handlerName());
    Ref* target = targetOf(build, spec.memberTarget);
    if (!target) {
        build.warn(describe(path, spec), "member aimed at the owner, but the file has none");
        return;
    }
    auto* own = dynamic_cast<MemberAssigner*>(target);
    bool claimed = own && own->assignMember(target, spec.member, &node);
    if (!claimed && m_assigner && m_assigner != own)
        claimed = m_assigner->assignMember(target, spec.member, &node);
    if (!claimed) build.warn(describe(path, spec), "member \"" + spec.member + "\" not claimed");
}

// Finds the function for the node's handler name, asking the target first and the reader's
// resolver second, and gives it to the loader to install. The loader's handler kind decides
// whether a menu callback or a control handler is looked up.
void InterfaceReader::bindHandler(const Build& build, const NodeLoader& loader, Node& node,
                                  const InterfaceNode& spec, const std::string& path) const {
    if (spec.handler.empty()) return;
    node.setBindingNames(node.memberName(), spec.handler);
    const HandlerKind kind = loader.handlerKind();
    if (kind == HandlerKind::None) {
        build.warn(describe(path, spec), "a " + std::string(loader.className()) +
                                             " calls no handler (\"" + spec.handler +
                                             "\" ignored)");
        return;
    }
    Ref* target = targetOf(build, spec.handlerTarget);
    if (!target) {
        build.warn(describe(path, spec), "handler aimed at the owner, but the file has none");
        return;
    }
    auto* own = dynamic_cast<SelectorResolver*>(target);
    bool bound = false;
    if (kind == HandlerKind::MenuItem) {
        MenuItem::Callback handler;
        if (own) handler = own->resolveMenuItemSelector(target, spec.handler);
        // An empty callback means not found, so the reader's resolver is asked only when the
        // target gave nothing.
        if (!handler && m_resolver && m_resolver != own)
            handler = m_resolver->resolveMenuItemSelector(target, spec.handler);
        bound = bool(handler);
        if (bound) loader.setMenuHandler(node, std::move(handler));
    } else {
        ControlButton::Handler handler;
        if (own) handler = own->resolveControlSelector(target, spec.handler);
        if (!handler && m_resolver && m_resolver != own)
            handler = m_resolver->resolveControlSelector(target, spec.handler);
        bound = bool(handler);
        std::vector<ControlEvent> events;
        // Runs even when no handler was found, so that unknown event names are still reported.
        for (const std::string& name : spec.handlerEvents) {
            const auto found = std::find_if(kControlEvents.begin(), kControlEvents.end(),
                                            [&](const auto& entry) { return entry.first == name; });
            if (found != kControlEvents.end()) {
                events.push_back(found->second);
            } else {
                build.warn(describe(path, spec),
                           "unknown control event \"" + name + "\" (skipped)");
            }
        }
        // Also applies when every listed name was unknown: "touchDown" with "tap" gives TouchDown
        // alone, while "tap" alone gives TouchUpInside.
        if (events.empty()) events.push_back(ControlEvent::TouchUpInside);
        if (bound) loader.setControlHandler(node, events, std::move(handler));
    }
    if (!bound) build.warn(describe(path, spec), "no handler \"" + spec.handler + "\" found");
}

// Tells the node itself first, then the reader's listener unless that is the same object. The cast
// is needed because listeners take a loader they may change, while the library hands out const
// ones.
void InterfaceReader::notifyLoaded(Node& node, const NodeLoader& loader) const {
    auto* own = dynamic_cast<NodeLoadListener*>(&node);
    auto* mutableLoader = const_cast<NodeLoader*>(&loader);
    if (own) own->onNodeLoaded(&node, mutableLoader);
    if (m_listener && m_listener != own) m_listener->onNodeLoaded(&node, mutableLoader);
}

}  // namespace engine
