// What the tests of the stream transports share: unique abstract names,
// connected socket pairs, a writer that stops mid-message, a receiver that
// stops reading, and a bound on calls that must return.
#ifndef VEXOIPCSOCKETS_TEST_SUPPORT_STREAM_RIG_H
#define VEXOIPCSOCKETS_TEST_SUPPORT_STREAM_RIG_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace vexo_stream_test
{

/// A name no other test of this process or another one uses.
inline std::string unique_name(const std::string& strWhat)
{
    static std::atomic<int> s_nCounter{0};
    return "vexo_test." + strWhat + "." + std::to_string(::getpid()) + "." +
           std::to_string(s_nCounter.fetch_add(1));
}

/// Two connected local stream sockets; both closed on destruction unless taken.
struct tSocketPair
{
    int aSockets[2] = {-1, -1};
    tSocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets); }
    ~tSocketPair()
    {
        for (int nSocket : aSockets)
        {
            if (nSocket >= 0)
            {
                ::close(nSocket);
            }
        }
    }
    int Take(int nIndex) { return std::exchange(aSockets[nIndex], -1); }
};

/// Whether @p nSocket is an open descriptor.
inline bool is_open(int nSocket)
{
    return nSocket >= 0 && ::fcntl(nSocket, F_GETFD) != -1;
}

/// The full 110-byte abstract address of @p strName, padded with zeros.
inline sockaddr_un padded_address(const std::string& strName)
{
    sockaddr_un sAddress{};
    sAddress.sun_family = AF_UNIX;
    strName.copy(sAddress.sun_path + 1, sizeof(sAddress.sun_path) - 2);
    return sAddress;
}

/// A local socket connected to @p sAddress with @p nLength bytes of it; -1 on failure.
inline int connect_local(const sockaddr_un& sAddress, socklen_t nLength = sizeof(sockaddr_un))
{
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), nLength) != 0)
    {
        ::close(nSocket);
        return -1;
    }
    return nSocket;
}

/// The call that must return: its result, or a failure naming the hang
/// when it did not within @p tmLimit (the thread is then left behind).
template <typename F>
std::pair<bool, tResult> returns_within(F&& fnCall, std::chrono::seconds tmLimit)
{
    auto pTask = std::make_shared<std::packaged_task<tResult()>>(std::forward<F>(fnCall));
    std::future<tResult> oDone = pTask->get_future();
    std::thread([pTask] { (*pTask)(); }).detach();
    if (oDone.wait_for(tmLimit) != std::future_status::ready)
    {
        return {false, ERR_TIMEOUT};
    }
    return {true, oDone.get()};
}

} // namespace vexo_stream_test

#endif // VEXOIPCSOCKETS_TEST_SUPPORT_STREAM_RIG_H
