// How the message-sequence fuzz target reads its input: the first byte
// holds flags (below), the rest are messages that one IPC sample source
// reads one after the other, with output pins for the names of the seeded
// welcome's streams, each joined to a sample stream with a reader.
#ifndef VEXOIPCSDK_FUZZ_MESSAGE_SEQUENCE_FUZZ_INPUT_H
#define VEXOIPCSDK_FUZZ_MESSAGE_SEQUENCE_FUZZ_INPUT_H

#include "read_message_fuzz_input.h"

#include <cstddef>

namespace ipc_fuzz
{

/// The seeded welcome (read_message_fuzz_input.h) is read before the input.
constexpr unsigned char s_nSeededWelcome = 0x01;
/// "synchronize_timestamps" is off.
constexpr unsigned char s_nNoSynchronization = 0x02;
/// The source stays in state 2 (its pins do not stream).
constexpr unsigned char s_nNotStreaming = 0x04;
/// No reference clock service runs.
constexpr unsigned char s_nNoClock = 0x08;

/// The most messages one input may hold.
constexpr std::size_t s_nMaxMessages = 256;

} // namespace ipc_fuzz

#endif // VEXOIPCSDK_FUZZ_MESSAGE_SEQUENCE_FUZZ_INPUT_H
