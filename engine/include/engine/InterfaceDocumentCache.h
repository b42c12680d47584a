#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/InterfaceDocument.h"

namespace engine {

// Interface files read once per process, by full path: the game builds the same file many
// times (a piece per board cell, an effect per removal). A file's warnings are logged when it
// is first read. Engine thread only; files are not expected to change while the game runs.
class InterfaceDocumentCache {
public:
    static InterfaceDocumentCache& instance();

    // The document of `name` (found through FileUtils), or null with `error` set when it
    // cannot be read (a failed read is not kept: asked again, the file is read again).
    [[nodiscard]] std::shared_ptr<const InterfaceDocument> document(std::string_view name,
                                                                    std::string& error);
    void clear() { m_documents.clear(); }
    [[nodiscard]] std::size_t size() const { return m_documents.size(); }

private:
    std::map<std::string, std::shared_ptr<const InterfaceDocument>, std::less<>> m_documents;
};

}  // namespace engine
