/*
 * Holds the process-wide codec pointer, atomic so that threads can replace and read it.
 */
#include "engine/ImageCodec.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<ImageCodec*> g_codec{nullptr};
}

void ImageCodec::install(ImageCodec* codec) { g_codec = codec; }
ImageCodec* ImageCodec::installed() { return g_codec; }

}  // namespace engine
