// The host-only transport: end-point names and their 107-byte padded form,
// a name held by one sender at a time and free after a stop or a failed
// start, receivers that come first, the properties, and the peer user
// check in both directions.
#include "support/stream_rig.h"

#include "support/recording_registry.h"
#include "support/udp_rig.h"

#include <vexoipcunix/peer_users.h>
#include <vexoipcunix/unix_address.h>
#include <vexoipcunix/unix_input_stream.h>
#include <vexoipcunix/unix_sink.h>

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace unix_transport_test
{
namespace
{

using namespace vexo_udp_test;
using namespace vexo_stream_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::host_only::cPeerUsers;
using vexo::ipc::host_only::cUnixInputStream;
using vexo::ipc::host_only::cUnixSink;
using vexo::ipc::host_only::make_end_point_address;

const char* const s_strName = "communication_end_point_name";
// The user the child processes switch to. It must not be 0, since root passes every list.
const uid_t s_nOtherUser = 65534;

// The member order matters: members are destroyed in reverse, so the sink closes and ends its
// accept thread while the registry and the kernel still exist.
struct UnixTransportTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    cUnixSink oSink;

    // The name is set before Open because the bind during Open reads it.
    tResult OpenSink(const std::string& strName)
    {
        set_text(oSink, s_strName, strName.c_str());
        return oSink.Open(oRegistry, "sender");
    }
    static object_ptr<cUnixInputStream> Receiver(const std::string& strName)
    {
        auto pInput = make_object_ptr<cUnixInputStream>();
        set_text(*pInput, s_strName, strName.c_str());
        // Without a pause, the tests that expect a failed Open get their answer at once.
        pInput->SetRetryPause(std::chrono::milliseconds(0));
        return pInput;
    }
    // Reads the first message of a fresh connection and compares it with the expected welcome. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void Welcome(const cUnixInputStream& oInput)
    {
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(oInput, nId, vecPayload).IsOk());
        EXPECT_EQ(message(nId, vecPayload), welcome_message());
    }
};

// Opens a sender and a receiver for each pair of names and checks whether they find each other,
// with the cut after 106 characters as the border of interest.
TEST_F(UnixTransportTest, NamesMeetWhenTheirFirst106CharactersAgree)
{
    const std::string strBase = unique_name("names");
    // Fills the unique name up to exactly 106 characters. The base must not be longer than that,
    // or the subtraction would wrap around.
    const std::string strLong = strBase + std::string(106 - strBase.size(), 'x');
    struct tCase
    {
        const char* strWhat;
        std::string strSender;
        std::string strReceiver;
        bool bMeet;
    };
    // In the third case the names differ at character 106, 'x' against 'y', which is still copied,
    // so they stay apart. In the fourth the difference is character 107, which is cut, so both
    // give the same address. Two empty names meet as 107 zero bytes.
    for (const tCase& sCase :
         {tCase{"same name", strBase, strBase, true},
          tCase{"another name", strBase, strBase + "2", false},
          tCase{"differs in the last counted character", strLong, strLong.substr(0, 105) + "y",
                false},
          tCase{"agrees in 106, differs after", strLong + "a", strLong + "b", true},
          tCase{"106 and longer", strLong, strLong + "tail", true},
          tCase{"both empty", "", "", true}})
    {
        SCOPED_TRACE(sCase.strWhat);
        // A registry and sink for each case hide those of the fixture, so the wait for one add
        // call counts this case's receiver alone.
        cRecordingRegistry oRegistry;
        cUnixSink oSink;
        set_text(oSink, s_strName, sCase.strSender.c_str());
        ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
        auto pInput = Receiver(sCase.strReceiver);
        const tResult nOpened = pInput->Open("receiver");
        if (sCase.bMeet)
        {
            ASSERT_TRUE(nOpened.IsOk());
            ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
            Welcome(*pInput);
        }
        else
        {
            // Nobody listens under the other name: the refused connect comes back as a time-out,
            // and no socket is left in the stream.
            EXPECT_EQ(code(nOpened), code(ERR_TIMEOUT));
            EXPECT_EQ(pInput->GetSocket(), -1);
        }
        pInput->Close();
        oSink.Close();
    }
}

// Checks the address twice: byte by byte against the one from padded_address, and by connecting
// plain sockets to a running sink.
TEST_F(UnixTransportTest, TheAbstractNameIsTheNamePaddedTo107Bytes)
{
    const std::string strName = unique_name("padded");
    ASSERT_TRUE(OpenSink(strName).IsOk());
    const sockaddr_un sAddress = padded_address(strName);
    // The cast binds the returned temporary to a const reference so that its address can be taken;
    // it lives until the comparison is done.
    EXPECT_EQ(std::memcmp(&sAddress,
                          &static_cast<const sockaddr_un&>(make_end_point_address(strName.c_str())),
                          sizeof(sAddress)),
              0);
    // Only the full length reaches it; the short form is another name.
    const int nShort = connect_local(
        sAddress, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + strName.size()));
    // The short length counts the 2 bytes of the family, the leading zero and the name: 13 bytes
    // for a name of 10 characters instead of 110. Trailing zeros are part of an abstract name, so
    // the kernel finds no such listener.
    EXPECT_EQ(nShort, -1);
    const int nFull = connect_local(sAddress);
    ASSERT_GE(nFull, 0);
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    ::close(nFull);
}

// Follows one name through two senders: the second is refused while the first listens and succeeds
// once it has closed, without disturbing the receiver that is already connected.
TEST_F(UnixTransportTest, OneSenderHoldsANameAndItIsFreeAgainAfterTheStop)
{
    const std::string strName = unique_name("held");
    ASSERT_TRUE(OpenSink(strName).IsOk());
    cRecordingRegistry oOtherRegistry;
    cUnixSink oSecond;
    set_text(oSecond, s_strName, strName.c_str());
    // The failed Open must leave oSecond fit for another try, as the same object is opened again
    // below.
    EXPECT_EQ(code(oSecond.Open(oOtherRegistry, "second")), code(ERR_RESOURCE_IN_USE));
    auto pInput = Receiver(strName);
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
    // Closing the sink gives up the listening socket and with it the name; the accepted connection
    // lives on in the registry.
    oSink.Close();
    EXPECT_TRUE(oSecond.Open(oOtherRegistry, "second").IsOk());
    // The receiver accepted before stays connected to the first sender.
    ASSERT_EQ(oRegistry.Broadcast(message(5, payload(10))), 1U);
    std::uint32_t nId = 0;
    tBytes vecPayload;
    ASSERT_TRUE(receive(*pInput, nId, vecPayload).IsOk());
    EXPECT_EQ(nId, 5U);
}

// A plain TEST, because the fixture would bring the kernel whose absence makes this start fail.
TEST(UnixTransportStartTest, AFailedStartLeavesTheNameFree)
{
    cRecordingRegistry oRegistry;
    const std::string strName = unique_name("failed_start");
    {
        // No kernel: the accept thread cannot start after the bind.
        cUnixSink oSink;
        set_text(oSink, s_strName, strName.c_str());
        EXPECT_EQ(code(oSink.Open(oRegistry, "sender")), code(ERR_UNEXPECTED));
        // oSink is still alive when the second sink opens, so the name must have been released by
        // the failed Open itself and not by the destructor.
        tKernelRig oKernel;
        cUnixSink oOther;
        set_text(oOther, s_strName, strName.c_str());
        EXPECT_TRUE(oOther.Open(oRegistry, "other").IsOk());
    }
}

// The first Open fails for want of a listener, and the same stream object then connects, so a
// failed attempt must leave it reusable.
TEST_F(UnixTransportTest, AReceiverThatComesFirstConnectsOnceTheSenderListens)
{
    const std::string strName = unique_name("first");
    auto pInput = Receiver(strName);
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
    ASSERT_TRUE(OpenSink(strName).IsOk());
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

// Shows how the end of a connection reaches the receiver: waiting succeeds, and the read that
// follows reports it.
TEST_F(UnixTransportTest, AReceiverOfAStoppedSenderReadsTheEnd)
{
    const std::string strName = unique_name("ended");
    ASSERT_TRUE(OpenSink(strName).IsOk());
    auto pInput = Receiver(strName);
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
    oSink.Close();
    // Close alone leaves accepted connections open; the registry has to drop its own for the
    // receiver to see the end.
    oRegistry.DropAll();
    // An ended stream counts as readable, so the wait returns at once with success and only Read
    // tells that nothing more comes.
    ASSERT_TRUE(pInput->WaitForData().IsOk());
    std::uint32_t nId = 0;
    EXPECT_EQ(code(pInput->Read(&nId, 4, nullptr)), code(ERR_NOT_CONNECTED));
    pInput->Close();
    // With the sink closed the name has no listener, so connecting again times out.
    EXPECT_EQ(code(pInput->Open("receiver")), code(ERR_TIMEOUT));
}

// Asks for both properties by path with the default "unset". Getting an empty text instead proves
// that the property is registered and starts out empty.
TEST(UnixTransportPropertiesTest, BothSidesOfferTheNameAndThePeerUsers)
{
    tKernelRig oKernel;
    cUnixSink oSink;
    auto pInput = make_object_ptr<cUnixInputStream>();
    for (vexo::base::ant::IConfiguration* pConfiguration :
         {static_cast<vexo::base::ant::IConfiguration*>(&oSink),
          static_cast<vexo::base::ant::IConfiguration*>(pInput.Get())})
    {
        EXPECT_EQ(std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                                  *pConfiguration, s_strName, vexo_util::cString("unset"))
                                  .GetPtr()),
                  "");
        EXPECT_EQ(
            std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                            *pConfiguration, "allowed_peer_users", vexo_util::cString("unset"))
                            .GetPtr()),
            "");
    }
}

// Runs lists against peer ids without any socket. The cases that refuse 4711 need a test run under
// another user, as the own user always passes.
TEST(PeerUsersTest, TheOwnUserAndRootAlwaysAndTheListedOnes)
{
    const uid_t nOwn = ::geteuid();
    struct tCase
    {
        const char* strList;
        uid_t nPeer;
        bool bAllowed;
    };
    // " 12 , 4711 " shows that blanks around items are dropped. "root" adds only id 0, so 4711
    // stays out. The "nobody" case needs a local user of that name with id 65534.
    for (const tCase& sCase :
         {tCase{"", nOwn, true}, tCase{"", 0, true}, tCase{"", 4711, false},
          tCase{"4711", 4711, true}, tCase{" 12 , 4711 ", 4711, true}, tCase{"12", 4711, false},
          tCase{"*", 4711, true}, tCase{"root", 4711, false}, tCase{"nobody", 65534, true}})
    {
        SCOPED_TRACE(std::string("'") + sCase.strList + "' with " + std::to_string(sCase.nPeer));
        cPeerUsers oUsers;
        ASSERT_TRUE(oUsers.Parse(sCase.strList).IsOk());
        EXPECT_EQ(oUsers.Allows(sCase.nPeer), sCase.bAllowed);
    }
    cPeerUsers oUsers;
    const tResult nResult = oUsers.Parse("no_such_user_here");
    EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
    EXPECT_STREQ(nResult.GetDescription(),
                 "Unknown user 'no_such_user_here' in allowed_peer_users");
}

// The name is valid here; only the list stops the start.
TEST_F(UnixTransportTest, AnUnknownAllowedUserFailsTheStart)
{
    set_text(oSink, "allowed_peer_users", "no_such_user_here");
    EXPECT_EQ(code(OpenSink(unique_name("unknown_user"))), code(ERR_INVALID_ARG));
    // The list is parsed before the socket is created, so there is nothing to listen on.
    EXPECT_EQ(oSink.GetListeningSocket(), -1);
}

/// Runs @p fnChild in a child process as another user; its exit code.
template <typename F>
int as_other_user(F&& fnChild)
{
    const pid_t nChild = ::fork();
    // The child leaves through _exit on every path, so it never runs the destructors or the
    // remaining tests it inherited from the parent.
    if (nChild == 0)
    {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (::setgid(s_nOtherUser) != 0 || ::setuid(s_nOtherUser) != 0)
        {
            ::_exit(90);
        }
        ::_exit(fnChild());
    }
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    // 91 stands for a child that was ended by a signal, apart from 90 for a failed switch of user.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 91;
}

// A child under another user connects to a sender run by root, once for each list. What the child
// saw, the add calls and the log have to agree.
TEST_F(UnixTransportTest, ASenderRefusesReceiversOfOtherUsersUnlessAllowed)
{
    // Only root may switch the child to another user, so other users skip the test.
    if (::geteuid() != 0)
    {
        GTEST_SKIP() << "needs root to connect as another user";
    }
    for (const char* strAllowed : {"", "*", "65534"})
    {
        SCOPED_TRACE(std::string("allowed_peer_users '") + strAllowed + "'");
        cLogLines oLines;
        cRecordingRegistry oRegistry;
        cUnixSink oSink;
        const std::string strName = unique_name("peer");
        set_text(oSink, s_strName, strName.c_str());
        set_text(oSink, "allowed_peer_users", strAllowed);
        ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
        const sockaddr_un sAddress = padded_address(strName);
        // 0: closed without a byte; 1: the welcome came.
        const int nSeen = as_other_user(
            [&sAddress]
            {
                const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (::connect(nSocket, reinterpret_cast<const sockaddr*>(&sAddress),
                              sizeof(sAddress)) != 0)
                {
                    // Differs from 0 and 1, so a failed connect is not mistaken for a refusal.
                    return 92;
                }
                char cByte = 0;
                // recv blocks until the sender either sends or closes. A close without data
                // returns 0, which marks the refused peer.
                return ::recv(nSocket, &cByte, 1, 0) == 1 ? 1 : 0;
            });
        // Only the empty list refuses: "*" lets anyone in and "65534" names the child's user.
        const bool bAllowed = strAllowed[0] != '\0';
        EXPECT_EQ(nSeen, bAllowed ? 1 : 0);
        EXPECT_EQ(oRegistry.AddCalls(), bAllowed ? 1U : 0U);
        // A refusal leaves exactly one warning, an accepted receiver none.
        EXPECT_EQ(
            oLines.Matching(vexo_util::log::Warning, "Refusing a host-only receiver of user 65534")
                .size(),
            bAllowed ? 0U : 1U);
    }
}

// The opposite direction: a child under another user listens on the name, and the receiver in this
// process has to refuse it until the list allows it.
TEST(UnixTransportPeerTest, AReceiverDoesNotTrustASenderOfAnotherUserUnlessAllowed)
{
    if (::geteuid() != 0)
    {
        GTEST_SKIP() << "needs root to listen as another user";
    }
    const std::string strName = unique_name("peer_sender");
    // The child reports on aReady that it listens; the parent ends it by closing its end of aDone.
    int aReady[2];
    int aDone[2];
    ASSERT_EQ(::pipe(aReady), 0);
    ASSERT_EQ(::pipe(aDone), 0);
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        ::close(aReady[0]);
        ::close(aDone[1]);
        if (::setgid(s_nOtherUser) != 0 || ::setuid(s_nOtherUser) != 0)
        {
            ::_exit(90);
        }
        const sockaddr_un sAddress = padded_address(strName);
        const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The child never accepts. A connect still succeeds while the backlog has room, and the
        // credentials the receiver then reads are those of the listening process.
        if (::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) != 0 ||
            ::listen(nSocket, 10) != 0)
        {
            ::_exit(93);
        }
        // Sent only after listen, so the parent cannot connect too early.
        const char cReady = 'r';
        if (::write(aReady[1], &cReady, 1) != 1)
        {
            ::_exit(94);
        }
        // The read ends only when no write end is open any more, which is why the child closed its
        // own copy of aDone[1] at the start.
        char cByte = 0;
        // Until the parent closes its end.
        while (::read(aDone[0], &cByte, 1) > 0)
        {
        }
        ::_exit(0);
    }
    ::close(aReady[1]);
    ::close(aDone[0]);
    char cReady = 0;
    // The parent has closed its write end, so a child that fails early gives a read of 0 bytes
    // here and not an endless wait.
    ASSERT_EQ(::read(aReady[0], &cReady, 1), 1);
    auto pInput = make_object_ptr<cUnixInputStream>();
    set_text(*pInput, s_strName, strName.c_str());
    pInput->SetRetryPause(std::chrono::milliseconds(0));
    const tResult nRefused = pInput->Open("receiver");
    EXPECT_EQ(code(nRefused), code(ERR_ACCESS_DENIED));
    EXPECT_STREQ(nRefused.GetDescription(),
                 "Refusing a host-only sender of user 65534 (see allowed_peer_users)");
    // The connect had succeeded before the check refused the peer, so this shows that the socket
    // was closed again.
    EXPECT_EQ(pInput->GetSocket(), -1);
    // The list is parsed on each connect, so the same stream object gets through on its next Open.
    set_text(*pInput, "allowed_peer_users", "*");
    EXPECT_TRUE(pInput->Open("receiver").IsOk());
    pInput->Close();
    ::close(aDone[1]);
    ::close(aReady[0]);
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    // Exit code 0 means that the child listened until the parent let it go; 90, 93 and 94 tell
    // which of its steps failed.
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
}

} // namespace
} // namespace unix_transport_test
