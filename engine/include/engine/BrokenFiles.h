#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The content files found unusable in this process (missing, damaged), so that each is logged
// once however often it is asked for: a button file used by 120 buttons, an effect read for
// every removal, a picture of every cell. Whatever falls back (an empty node, no font, the
// missing-picture stand-in) reports here instead of logging; a report's first use is logged as
// an error when the outermost Batch ends, or at once outside a batch, with the number of uses
// that fell back by then; later uses are only counted. The director holds a batch over each
// frame, the interface reader over each file it builds. Engine thread only.
class BrokenFiles {
public:
    static BrokenFiles& instance();

    // One use fell back; `report` names the file and says why, as one log line would.
    void fellBack(std::string report);
    // Forgets every report (tests that rewrite files).
    void clear();

    class Batch {
    public:
        Batch() { ++instance().m_batchDepth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    void logNew();

    std::map<std::string, int, std::less<>> m_uses;
    std::vector<std::string> m_unlogged;  // first uses not yet logged, in order
    int m_batchDepth = 0;
};

}  // namespace engine
