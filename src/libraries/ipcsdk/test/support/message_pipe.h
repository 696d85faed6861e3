// Pipes between a sender's client stream and a receiver's input stream in
// one process, the two kinds of transport the message layer meets:
//
//   - make_in_process_pipe: message-framed, as a datagram transport; a
//     message reaches the input at CloseMessage, each Read takes bytes of
//     the current message and fails with ERR_END_OF_FILE when fewer remain,
//     Close drops the rest of the current message.
//   - make_socket_pair_pipe: an AF_UNIX stream socket pair, as a stream
//     transport; Write sends at once, OpenMessage and CloseMessage send
//     nothing, and message boundaries exist only in the reader's parsing.
//
// WaitForData waits up to 100 ms and then answers ERR_TIMEOUT.
#ifndef VEXOIPCSDK_TEST_SUPPORT_MESSAGE_PIPE_H
#define VEXOIPCSDK_TEST_SUPPORT_MESSAGE_PIPE_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object_ptr.h>

namespace vexo_ipc_test
{

struct tPipe
{
    vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream> pClient;
    vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCInputStream> pInput;
};

tPipe make_in_process_pipe();
/// Empty pointers when no socket pair can be made.
tPipe make_socket_pair_pipe();

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_MESSAGE_PIPE_H
