/*
 * Gives every Object a fresh token and a serial from one atomic, process-wide counter.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

Object::Object() : token_(std::make_shared<char>(0)), serial_(g_nextSerial++) {}
Object::~Object() = default;

uint64_t Object::NextSerial() { return g_nextSerial.load(); }

} // namespace eng
