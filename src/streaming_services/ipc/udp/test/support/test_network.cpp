/*
 * Moves the test process into private Linux namespaces and builds a small network there with a
 * veth pair, a multicast route and its own host name. Every stage records its refusal as text,
 * where an empty string means success, and tests read these texts to decide whether to skip. A
 * refused network step ends the set-up, while trouble with the wire settings or the host name
 * affects only the text for that feature. The set-up has to run once, early, while the process has
 * a single thread.
 */
#include "test_network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace vexo_udp_test
{

const char* const s_strVethAddress0 = "10.203.0.1";
const char* const s_strVethAddress1 = "10.203.1.1";
const char* const s_strTestHostName = "vexo-udp-test";

namespace
{

// Starts non-empty so that tests are skipped, not run on the real network, if enter_test_network()
// was never called.
std::string g_strNetworkRefusal = "the test network was not set up";
std::string g_strHostRefusal = "the test network was not set up";
std::string g_strWireRefusal;

// Reads errno, so it must be called directly after the failing call, before another call can
// change it.
std::string error_text(const std::string& strStep)
{
    return strStep + ": " + std::strerror(errno);
}

// Opens existing files only, and passes the text in a single write, which the uid_map and gid_map
// files require. A partial write counts as failure.
bool write_file(const char* strPath, const std::string& strText)
{
    const int hFile = ::open(strPath, O_WRONLY | O_CLOEXEC);
    if (hFile < 0)
    {
        return false;
    }
    const bool bDone =
        ::write(hFile, strText.data(), strText.size()) == static_cast<ssize_t>(strText.size());
    ::close(hFile);
    return bDone;
}

/// Runs "ip" with @p vecArguments; empty on success, else what failed.
std::string run_ip(std::initializer_list<const char*> lstArguments)
{
    std::vector<char*> vecArguments;
    std::string strCommand = "ip";
    vecArguments.push_back(const_cast<char*>("ip"));
    for (const char* strArgument : lstArguments)
    {
        vecArguments.push_back(const_cast<char*>(strArgument));
        strCommand += std::string(" ") + strArgument;
    }
    // execvp finds the end of the argument list by this null pointer.
    vecArguments.push_back(nullptr);
    const pid_t nChild = ::fork();
    if (nChild < 0)
    {
        return error_text("fork for " + strCommand);
    }
    // The child must leave through _exit, or it would go on running the test program as a second
    // copy. Status 127 marks a failed execvp and leads to the iproute2 hint below.
    if (nChild == 0)
    {
        const int hNull = ::open("/dev/null", O_WRONLY);
        if (hNull >= 0)
        {
            ::dup2(hNull, 1);
            ::dup2(hNull, 2);
        }
        ::execvp("ip", vecArguments.data());
        ::_exit(127);
    }
    int nStatus = 0;
    if (::waitpid(nChild, &nStatus, 0) != nChild)
    {
        return error_text("waiting for " + strCommand);
    }
    // A child ended by a signal has no exit status and is reported as -1.
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
    {
        return strCommand + ": exit status " +
               std::to_string(WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1) +
               (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 127 ? " (is iproute2 installed?)"
                                                                  : "");
    }
    return std::string();
}

// Must run after unshare: the new UTS and mount namespaces confine the host name and the hosts
// file to this process and its children.
std::string set_up_host_name()
{
    if (::sethostname(s_strTestHostName, std::strlen(s_strTestHostName)) != 0)
    {
        return error_text("sethostname");
    }
    // Mounts may be shared with the parent namespace; without this step the bind mount over
    // /etc/hosts could propagate to the real system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    {
        return error_text("making the mounts private");
    }
    // mkstemp replaces the X characters in place, so this has to be a writable array.
    char strPath[] = "/tmp/vexo_udp_hosts_XXXXXX";
    const int hFile = ::mkstemp(strPath);
    if (hFile < 0)
    {
        return error_text("mkstemp");
    }
    const std::string strHosts =
        std::string("127.0.0.1 localhost\n") + s_strVethAddress0 + " " + s_strTestHostName + "\n";
    const bool bWritten =
        ::write(hFile, strHosts.data(), strHosts.size()) == static_cast<ssize_t>(strHosts.size());
    ::close(hFile);
    ::chmod(strPath, 0644);
    std::string strRefusal;
    if (!bWritten)
    {
        strRefusal = "writing the hosts file";
    }
    else if (::mount(strPath, "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
    {
        strRefusal = error_text("bind-mounting a hosts file over /etc/hosts");
    }
    // The mount keeps the file; its name goes at once.
    ::unlink(strPath);
    return strRefusal;
}

} // namespace

std::string enter_test_network()
{
    // Read before unshare, because in a new user namespace without a mapping both calls return the
    // overflow id.
    const uid_t nUser = ::getuid();
    const gid_t nGroup = ::getgid();
    // The kernel refuses CLONE_NEWUSER to a process with more than one thread.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWUTS) != 0)
    {
        g_strNetworkRefusal = g_strHostRefusal =
            error_text("unshare of user, network, mount and UTS namespaces");
        return g_strNetworkRefusal;
    }
    // Order matters: an unprivileged process may write gid_map only after setgroups is denied. A
    // user id of 1000 gives the line "0 1000 1", which makes that user root inside the namespace,
    // so the executed "ip" keeps the capabilities it needs.
    if (!write_file("/proc/self/setgroups", "deny") ||
        !write_file("/proc/self/uid_map", "0 " + std::to_string(nUser) + " 1\n") ||
        !write_file("/proc/self/gid_map", "0 " + std::to_string(nGroup) + " 1\n"))
    {
        g_strNetworkRefusal = g_strHostRefusal =
            error_text("mapping the user into the new namespace");
        return g_strNetworkRefusal;
    }
    // The braced list is built completely before the loop starts, so all seven commands run in
    // this order even if an early one fails. The loop then returns the first failure. Addresses
    // need the veth pair, and the route needs vexo0 to be up.
    for (const std::string& strStep :
         {run_ip({"link", "set", "lo", "up"}),
          run_ip({"link", "add", "vexo0", "type", "veth", "peer", "name", "vexo1"}),
          run_ip({"addr", "add", "10.203.0.1/24", "dev", "vexo0"}),
          run_ip({"addr", "add", "10.203.1.1/24", "dev", "vexo1"}),
          run_ip({"link", "set", "vexo0", "up"}), run_ip({"link", "set", "vexo1", "up"}),
          run_ip({"route", "add", "224.0.0.0/4", "dev", "vexo0"})})
    {
        if (!strStep.empty())
        {
            g_strNetworkRefusal = g_strHostRefusal = strStep;
            return g_strNetworkRefusal;
        }
    }
    // What leaves through vexo0 comes in on vexo1 from an address of this
    // host: let vexo1 take it.
    for (const char* strSetting :
         {"/proc/sys/net/ipv4/conf/all/rp_filter", "/proc/sys/net/ipv4/conf/vexo1/rp_filter"})
    {
        if (!write_file(strSetting, "0"))
        {
            g_strWireRefusal = error_text(std::string("writing ") + strSetting);
        }
    }
    // Without accept_local the kernel drops incoming packets whose source is one of the host's own
    // addresses.
    if (!write_file("/proc/sys/net/ipv4/conf/vexo1/accept_local", "1"))
    {
        g_strWireRefusal = error_text("writing /proc/sys/net/ipv4/conf/vexo1/accept_local");
    }
    // From here on the network counts as usable. A host-name failure goes to g_strHostRefusal
    // alone, and the function still returns an empty string.
    g_strNetworkRefusal.clear();
    g_strHostRefusal = set_up_host_name();
    return g_strNetworkRefusal;
}

const std::string& test_network_refusal()
{
    return g_strNetworkRefusal;
}

const std::string& test_host_refusal()
{
    return g_strHostRefusal;
}

const std::string& test_wire_refusal()
{
    return g_strWireRefusal;
}

// Needs the network that enter_test_network() built, since it names vexo0 and changing routes
// requires network administration rights. Deleting a route that is absent returns false.
bool set_multicast_route(bool bPresent)
{
    const int hSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (hSocket < 0)
    {
        return false;
    }
    rtentry sRoute;
    // Leaves the gateway and all other unset fields at zero, which makes this a route directly on
    // the device.
    std::memset(&sRoute, 0, sizeof(sRoute));
    sockaddr_in* pDestination = reinterpret_cast<sockaddr_in*>(&sRoute.rt_dst);
    pDestination->sin_family = AF_INET;
    pDestination->sin_addr.s_addr = inet_addr("224.0.0.0");
    sockaddr_in* pMask = reinterpret_cast<sockaddr_in*>(&sRoute.rt_genmask);
    pMask->sin_family = AF_INET;
    pMask->sin_addr.s_addr = inet_addr("240.0.0.0");
    sRoute.rt_flags = RTF_UP;
    char strDevice[] = "vexo0";
    // rt_dev only points to the name, so strDevice must live until the ioctl returns.
    sRoute.rt_dev = strDevice;
    const bool bDone = ::ioctl(hSocket, bPresent ? SIOCADDRT : SIOCDELRT, &sRoute) == 0;
    ::close(hSocket);
    return bDone;
}

} // namespace vexo_udp_test
