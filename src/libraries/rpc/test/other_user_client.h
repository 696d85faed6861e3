// A client under another user: a forked child that drops to "nobody"
// (65534), sends bytes to 127.0.0.1 and hands back what came, for tests of
// who may use a server.
#ifndef RPC_TEST_OTHER_USER_CLIENT_H
#define RPC_TEST_OTHER_USER_CLIENT_H

#include "socket_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace rpc_test
{

constexpr uid_t s_nNobody = 65534;

/// What the child saw; bDropped false when it could not become nobody.
struct tOtherUserRun
{
    bool bDropped = false;
    std::string strAnswer;
};

/**
 * Sends @p strBytes as user nobody on a new connection to @p nPort and
 * answers what came back until the server closed. The child makes only
 * system calls: the parent has threads.
 */
inline tOtherUserRun send_as_nobody(uint16_t nPort, const std::string& strBytes)
{
    constexpr int s_nCannotDrop = 77;
    tOtherUserRun sRun;
    int aPipe[2];
    if (::pipe(aPipe) != 0)
    {
        return sRun;
    }
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::close(aPipe[0]);
        if (::setresgid(s_nNobody, s_nNobody, s_nNobody) != 0 ||
            ::setresuid(s_nNobody, s_nNobody, s_nNobody) != 0)
        {
            ::_exit(s_nCannotDrop);
        }
        const int nSocket = connect_to(nPort);
        if (nSocket >= 0)
        {
            send_all(nSocket, strBytes);
            static char s_aBuffer[65536];
            for (;;)
            {
                pollfd sWait{nSocket, POLLIN, 0};
                if (::poll(&sWait, 1, 60000) <= 0)
                {
                    break;
                }
                const ssize_t nRead = ::recv(nSocket, s_aBuffer, sizeof(s_aBuffer), 0);
                if (nRead <= 0 ||
                    ::write(aPipe[1], s_aBuffer, static_cast<std::size_t>(nRead)) != nRead)
                {
                    break;
                }
            }
        }
        ::_exit(0);
    }
    ::close(aPipe[1]);
    if (nChild < 0)
    {
        ::close(aPipe[0]);
        return sRun;
    }
    const auto oUntil = std::chrono::steady_clock::now() + s_oPatience;
    char aBuffer[4096];
    while (std::chrono::steady_clock::now() < oUntil)
    {
        pollfd sWait{aPipe[0], POLLIN, 0};
        if (::poll(&sWait, 1, 100) <= 0)
        {
            continue;
        }
        const ssize_t nRead = ::read(aPipe[0], aBuffer, sizeof(aBuffer));
        if (nRead <= 0)
        {
            break;
        }
        sRun.strAnswer.append(aBuffer, static_cast<std::size_t>(nRead));
    }
    ::close(aPipe[0]);
    int nStatus = 0;
    ::kill(nChild, SIGKILL);
    ::waitpid(nChild, &nStatus, 0);
    sRun.bDropped = !(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == s_nCannotDrop);
    return sRun;
}

} // namespace rpc_test

#endif // RPC_TEST_OTHER_USER_CLIENT_H
