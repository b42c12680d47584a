#pragma once

#include <string>
#include <string_view>

#include "engine/InterfaceDocument.h"
#include "engine/LoadContext.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

namespace engine {

class MemberAssigner;
class Node;
class NodeLoadListener;
class SelectorResolver;

// Builds node trees from interface files (the game's ".ccbi" names; see docs/formats.md).
//
// Each file node is made by the loader of its game class when one is registered, else by the
// loader of its engine class; its properties are applied in the file's order, its children
// built and added, and then, for that node: custom properties are offered (to the node when
// it is a MemberAssigner, then to the reader's assigner), its member name is offered to its
// target (see MemberAssigner), its handler name is resolved (see SelectorResolver) and the
// load listeners are told (see NodeLoadListener). A nested file's root takes the place of its
// File node; it is read with the same owner and gets the File node's properties, member and
// key frames on top of its own.
//
// Every root gets a TimelineManager as its user object, with the file's timelines; the
// autoplay timeline starts before the root's own load notification.
//
// Bad content never fails the whole file: an unknown class makes a plain node, an unknown or
// malformed property is skipped, a nested file that cannot be read leaves an empty node in
// its place, a node whose loader makes nothing is left out; each logs one line naming the
// file. A file that cannot be read at all gives null and one error line.
//
// The nodes are made with `context` (their pictures, the design size of layers). The library,
// assigner, resolver and listener are not owned; they must outlive the reader.
class InterfaceReader {
public:
    // Nested files deeper than this are refused (a file that includes itself).
    static constexpr int kMaxFileDepth = 8;

    explicit InterfaceReader(LoadContext context,
                             const NodeLoaderLibrary& library = NodeLoaderLibrary::defaults(),
                             MemberAssigner* assigner = nullptr,
                             SelectorResolver* resolver = nullptr,
                             NodeLoadListener* listener = nullptr);

    // Reads `file` through FileUtils (once per process: see InterfaceDocumentCache) and builds
    // it; `owner` (may be null) receives the bindings aimed at the owner.
    [[nodiscard]] RefPtr<Node> readNodeGraphFromFile(std::string_view file, Ref* owner = nullptr);
    // Builds a document read before; `file` names it in log lines.
    [[nodiscard]] RefPtr<Node> readNodeGraph(const InterfaceDocument& document,
                                             Ref* owner = nullptr, std::string_view file = {});

private:
    struct Build;
    RefPtr<Node> buildNode(Build& build, const InterfaceNode& spec, const std::string& path);
    RefPtr<Node> buildFileNode(Build& build, const InterfaceNode& spec, const std::string& path);
    const NodeLoader& loaderFor(const Build& build, const InterfaceNode& spec,
                                const std::string& path) const;
    void applyProperties(const Build& build, const NodeLoader& loader, Node& node,
                         const InterfaceNode& spec, const std::string& path) const;
    void addTracks(const Build& build, Node& node, const InterfaceNode& spec,
                   const std::string& path) const;
    void assignCustomProperties(const Build& build, Node& node, const InterfaceNode& spec,
                                const std::string& path) const;
    void assignMember(const Build& build, Node& node, const InterfaceNode& spec,
                      const std::string& path) const;
    void bindHandler(const Build& build, const NodeLoader& loader, Node& node,
                     const InterfaceNode& spec, const std::string& path) const;
    void notifyLoaded(Node& node, const NodeLoader& loader) const;
    [[nodiscard]] Ref* targetOf(const Build& build, BindingTarget target) const;

    LoadContext m_context;
    const NodeLoaderLibrary& m_library;
    MemberAssigner* m_assigner;
    SelectorResolver* m_resolver;
    NodeLoadListener* m_listener;
    int m_fileDepth = 0;
};

}  // namespace engine
