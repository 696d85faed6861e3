// The kernel's signal bus: order, duplicates and removal of handlers,
// cancellation, asynchronous deliveries and the signal's lifetime, handlers
// registered or removed while a delivery runs, handlers that call back, a
// kernel that goes while a delivery runs, and deliveries that cannot start.
#include "support/kernel_test_support.h"

#include <vexokernel/kernel.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kernel_test
{
namespace
{

using vexo::services::ant::cKernel;

// Checks the kernel's signal delivery by having handlers write to one shared journal and comparing
// its entries, in order, with what the delivery should have produced. The fixture owns the
// journal, two handlers and the kernel, and its tests send either on the calling thread or, with
// the lowest flag bit set, on a thread of the delivery. Where timing matters, a gate holds a
// handler in the middle of a delivery, and waiting for a journal entry tells the test how far the
// other thread has come. The last test stands apart from the fixture and works in a forked child,
// because it changes limits of the whole process.
class cTestSignal;

/// A new signal, as the view SignalSend takes.
object_ptr<IKernel::ISignal> new_signal(cJournal* pJournal = nullptr);

// Makes its own lifetime visible: given a journal, it writes "signal gone" when the last handle
// lets go. The journal is not owned and must outlive the signal, which an asynchronous delivery
// can keep alive after the send has returned.
class cTestSignal : public vexo::dava::catwo::object<IKernel::ISignal>
{
public:
    explicit cTestSignal(cJournal* pJournal = nullptr) : m_pJournal(pJournal) {}
    ~cTestSignal() override
    {
        // Without a journal the end goes unrecorded, so tests that compare the whole journal see
        // handler entries only.
        if (m_pJournal != nullptr)
        {
            m_pJournal->Add("signal gone");
        }
    }

    tInt32 GetClass() const override { return 1; }
    tInt32 GetCode() const override { return 42; }
    tResult GetObject(iobject_ptr<IObject>&) override { return ERR_NOT_FOUND; }

private:
    cJournal* m_pJournal;
};

object_ptr<IKernel::ISignal> new_signal(cJournal* pJournal)
{
    return object_ptr<IKernel::ISignal>(make_object_ptr<cTestSignal>(pJournal));
}

/// Writes its name (and the signal's code) for each signal, then answers
/// what its action gives.
class cTestHandler : public IKernel::ISignalHandler
{
public:
    cTestHandler(std::string strName, cJournal& oJournal)
        : m_strName(std::move(strName)), m_oJournal(oJournal)
    {
    }
    virtual ~cTestHandler() = default;

    // The thread is recorded before the journal entry, so a test that has waited for the entry can
    // rely on finding the matching element in Threads(). The lock is released before the action
    // runs, so a handler held at a gate does not block readers.
    tResult HandleKernelSignal(const iobject_ptr<IKernel::ISignal>& pSignal) override
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecThreads.push_back(std::this_thread::get_id());
        }
        m_oJournal.Add(m_strName + (pSignal.Get() != nullptr
                                        ? "(" + std::to_string(pSignal->GetCode()) + ")"
                                        : "()"));
        // An exception thrown by the action is not caught here; it reaches the kernel.
        return m_fnAction ? m_fnAction() : tResult(ERR_NOERROR);
    }

    // Returns a copy taken under the lock, since a delivery thread may append at the same time.
    std::vector<std::thread::id> Threads() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecThreads;
    }

    // Not guarded by the mutex, so it must be set before a delivery can reach the handler; the
    // tests set it before registering.
    std::function<tResult()> m_fnAction;

private:
    std::string m_strName;
    cJournal& m_oJournal;
    mutable std::mutex m_oMutex;
    std::vector<std::thread::id> m_vecThreads;
};

typedef std::vector<std::string> tEntries;

// Declaration order matters: the journal comes before the handlers that refer to it, and the
// runtime before the kernel made inside it. Locals of a test body are destroyed before the
// fixture's kernel, so a handler or gate declared there must be out of use when the body ends.
class SignalTest : public ::testing::Test
{
protected:
    ~SignalTest() override
    {
        // Deliveries end before the handlers go.
        m_pKernel.Reset();
    }

    tResult Send(tUInt32 nFlags) { return m_pKernel->SignalSend(new_signal(), nFlags); }

    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    cJournal m_oJournal;
    cTestHandler m_oFirst{"first", m_oJournal};
    cTestHandler m_oSecond{"second", m_oJournal};
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
};

TEST_F(SignalTest, HandlersAreCalledInRegistrationOrderAsOftenAsRegistered)
{
    EXPECT_EQ(Send(0), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), tEntries{});
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    // The second argument does not affect the order: the handler registered with 77 is still
    // called between the two calls of the first.
    ASSERT_EQ(m_pKernel->SignalRegister(m_oSecond, 77), ERR_NOERROR);
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    EXPECT_EQ(Send(0), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "second(42)", "first(42)"}));

    cTestHandler oStranger("stranger", m_oJournal);
    // Removing a handler that was never registered succeeds and changes nothing.
    EXPECT_EQ(m_pKernel->SignalUnregister(oStranger), ERR_NOERROR);
    // One call removes both registrations of the first handler, so the next send adds only
    // "second()".
    EXPECT_EQ(m_pKernel->SignalUnregister(m_oFirst), ERR_NOERROR);
    // An empty signal is passed on as it is.
    EXPECT_EQ(m_pKernel->SignalSend(object_ptr<IKernel::ISignal>(), 0), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "second(42)", "first(42)", "second()"}));
}

TEST_F(SignalTest, ACancellationEndsTheDeliveryAndReachesTheSender)
{
    m_oFirst.m_fnAction = []
    { return tResult(ERR_CANCELED, "recording refused", 12, "recorder.cpp", "HandleSignal"); };
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    ASSERT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR);
    // The sender gets the handler's result whole: description, line, file and function as well as
    // the code.
    const tResult oResult = Send(0);
    EXPECT_EQ(oResult, ERR_CANCELED);
    EXPECT_STREQ(oResult.GetDescription(), "recording refused");
    EXPECT_EQ(oResult.GetLine(), 12);
    EXPECT_STREQ(oResult.GetFile(), "recorder.cpp");
    EXPECT_STREQ(oResult.GetFunction(), "HandleSignal");
    EXPECT_EQ(m_oJournal.Entries(), tEntries{"first(42)"});
}

TEST_F(SignalTest, OtherFailuresOfHandlersAreIgnored)
{
    m_oFirst.m_fnAction = [] { return tResult(ERR_FAILED, "broken", 1, "h.cpp", "H"); };
    // A thrown exception counts like a failed result: the third handler is still called and the
    // send succeeds.
    m_oSecond.m_fnAction = []() -> tResult { throw std::runtime_error("thrown"); };
    cTestHandler oThird("third", m_oJournal);
    for (cTestHandler* pHandler : {&m_oFirst, &m_oSecond, &oThird})
    {
        ASSERT_EQ(m_pKernel->SignalRegister(*pHandler, 0), ERR_NOERROR);
    }
    EXPECT_EQ(Send(0), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "second(42)", "third(42)"}));
    // This handler is a local and dies before the fixture's kernel, so it must not stay
    // registered.
    EXPECT_EQ(m_pKernel->SignalUnregister(oThird), ERR_NOERROR);
}

TEST_F(SignalTest, OnlyTheLowestFlagAsksForAnAsynchronousDelivery)
{
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    // 2 is binary 10, with the lowest bit clear, so the handler runs on this thread; 3 is binary
    // 11 and moves the delivery to another one.
    EXPECT_EQ(Send(2), ERR_NOERROR);
    ASSERT_EQ(m_oFirst.Threads().size(), 1u);
    EXPECT_EQ(m_oFirst.Threads()[0], std::this_thread::get_id());
    EXPECT_EQ(Send(3), ERR_NOERROR);
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)", 2));
    EXPECT_NE(m_oFirst.Threads()[1], std::this_thread::get_id());
}

TEST_F(SignalTest, AnAsynchronousSendReturnsAtOnceAndKeepsTheSignalForTheDelivery)
{
    cGate oGo;
    m_oFirst.m_fnAction = [&oGo]
    {
        oGo.Wait();
        // Not seen by the sender, and the delivery goes on regardless.
        return tResult(ERR_CANCELED);
    };
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    ASSERT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR);
    EXPECT_EQ(m_pKernel->SignalSend(new_signal(&m_oJournal), 1), ERR_NOERROR);
    // The handler is still held: the send did not wait for it.
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)"));
    // A missing "signal gone" shows that the delivery holds the signal, as the sender's temporary
    // handle has already ended.
    EXPECT_EQ(m_oJournal.Entries(), tEntries{"first(42)"});
    oGo.Open();
    ASSERT_TRUE(m_oJournal.WaitFor("signal gone"));
    // The first cancelled: the second is not called, and the signal goes
    // after the delivery although the sender let go of it at once.
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "signal gone"}));
    EXPECT_NE(m_oFirst.Threads()[0], std::this_thread::get_id());
}

TEST_F(SignalTest, AnAsynchronousDeliveryCallsTheHandlersInOrderOnOneThread)
{
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    ASSERT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR);
    EXPECT_EQ(m_pKernel->SignalSend(new_signal(&m_oJournal), 1), ERR_NOERROR);
    // The signal's end serves as the end mark of the delivery; after it no handler entry can
    // follow from this send.
    ASSERT_TRUE(m_oJournal.WaitFor("signal gone"));
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "second(42)", "signal gone"}));
    // Each list holds one id, so equal lists mean both handlers ran on the same thread.
    EXPECT_EQ(m_oFirst.Threads(), m_oSecond.Threads());
    EXPECT_NE(m_oFirst.Threads()[0], std::this_thread::get_id());
}

TEST_F(SignalTest, AHandlerRegisteredDuringADeliveryJoinsFromTheNextOne)
{
    cGate oGo;
    m_oFirst.m_fnAction = [&oGo]
    {
        oGo.Wait();
        return tResult(ERR_NOERROR);
    };
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    std::thread oSender([this] { EXPECT_EQ(Send(0), ERR_NOERROR); });
    // Makes sure the delivery is under way, held at the gate, before the registration is
    // attempted.
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)"));
    // Waits until the running delivery has ended.
    std::thread oRegistrar([this]
                           { EXPECT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR); });
    oGo.Open();
    oSender.join();
    oRegistrar.join();
    EXPECT_EQ(m_oJournal.Entries(), tEntries{"first(42)"});
    // The first handler waits at the gate again here, which passes because the gate was opened
    // before.
    EXPECT_EQ(Send(0), ERR_NOERROR);
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "first(42)", "second(42)"}));
}

TEST_F(SignalTest, AnUnregisteredHandlerIsNeverCalledAgain)
{
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    ASSERT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR);
    std::atomic<bool> bStop{false};
    std::thread oSender(
        [&]
        {
            while (!bStop)
            {
                EXPECT_EQ(Send(0), ERR_NOERROR);
            }
        });
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)", 3));
    ASSERT_EQ(m_pKernel->SignalUnregister(m_oFirst), ERR_NOERROR);
    // Counted only after the removal has returned. If a running delivery could still call the
    // handler then, the final count would exceed this one.
    const tSize nFirst = m_oJournal.Count("first(42)");
    const tSize nSecond = m_oJournal.Count("second(42)");
    // Ten more calls of the second handler prove that deliveries went on after the removal, so the
    // unchanged count means something.
    ASSERT_TRUE(m_oJournal.WaitFor("second(42)", nSecond + 10));
    bStop = true;
    oSender.join();
    EXPECT_EQ(m_oJournal.Count("first(42)"), nFirst);
}

TEST_F(SignalTest, AHandlerMayOnlySendAsynchronouslyToItsKernel)
{
    // Shared with the handler: the asynchronous delivery calls it again on
    // its own thread, possibly after this test body has returned.
    const auto pResults = std::make_shared<std::vector<tResult>>();
    std::vector<tResult>& vecResults = *pResults;
    m_oFirst.m_fnAction = [this, pResults]
    {
        // Only the first call tries the four operations. The asynchronous send comes last, when
        // three results are already stored, so the call it causes finds the list filled and does
        // not send again.
        if (pResults->empty())
        {
            pResults->push_back(m_pKernel->SignalRegister(m_oSecond, 0));
            pResults->push_back(m_pKernel->SignalUnregister(m_oFirst));
            pResults->push_back(Send(0));
            pResults->push_back(Send(1));
        }
        return tResult(ERR_NOERROR);
    };
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    EXPECT_EQ(Send(0), ERR_NOERROR);
    ASSERT_EQ(vecResults.size(), 4u);
    const tChar* aNames[] = {"SignalRegister", "SignalUnregister", "SignalSend"};
    for (tSize n = 0; n < 3; ++n)
    {
        SCOPED_TRACE(aNames[n]);
        // The index follows the order of the attempts: 0 registering, 1 unregistering, 2 the
        // synchronous send.
        EXPECT_EQ(vecResults[n], ERR_INVALID_STATE);
        EXPECT_EQ(std::string(vecResults[n].GetDescription()),
                  std::string(aNames[n]) +
                      " is not allowed inside a synchronous signal delivery; send "
                      "asynchronously instead");
    }
    EXPECT_EQ(vecResults[3], ERR_NOERROR);
    // The asynchronous one arrives on its own thread.
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)", 2));
    // The refused registration left nothing behind, and the second arrival of "first(42)" shows
    // that the refused removal did not take effect either.
    EXPECT_EQ(m_oJournal.Count("second(42)"), 0u);
}

TEST_F(SignalTest, TheKernelWaitsForRunningDeliveriesWhenItGoes)
{
    cGate oGo;
    m_oFirst.m_fnAction = [&]
    {
        oGo.Wait();
        m_oJournal.Add("delivered");
        return tResult(ERR_NOERROR);
    };
    ASSERT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
    ASSERT_EQ(Send(1), ERR_NOERROR);
    ASSERT_TRUE(m_oJournal.WaitFor("first(42)"));
    // The release blocks until the delivery ends, so it needs its own thread while this one opens
    // the gate. "delivered" must then fall between "releasing" and "released".
    std::thread oReleaser(
        [this]
        {
            m_oJournal.Add("releasing");
            m_pKernel.Reset();
            m_oJournal.Add("released");
        });
    ASSERT_TRUE(m_oJournal.WaitFor("releasing"));
    oGo.Open();
    oReleaser.join();
    EXPECT_EQ(m_oJournal.Entries(), (tEntries{"first(42)", "releasing", "delivered", "released"}));
}

/// Child exit codes of the test below.
enum tChildOutcome
{
    Refused = 0,
    WrongResult = 1,
    HandlerRan = 2,
    // Makes the parent skip the test instead of failing it, when the limit cannot be set or a
    // thread starts in spite of it.
    CannotLimit = 77
};

// The fork keeps the lowered limit and the changed user out of the test process. The child leaves
// through _exit, so it does not run the parent's remaining tests or exit handlers.
TEST(SignalStartTest, AnAsynchronousSendWhoseThreadCannotStartFails)
{
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        // No new thread may start in this process: the limit of processes
        // of the user, which binds once the process has no privileges.
        if ((getuid() == 0 &&
             (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)))
        {
            // Group ids are changed before user ids, because a process that has given up root may
            // no longer change its groups.
            _exit(CannotLimit);
        }
        const rlimit sNone{0, 0};
        if (setrlimit(RLIMIT_NPROC, &sNone) != 0)
        {
            _exit(CannotLimit);
        }
        cJournal oJournal;
        cTestHandler oHandler("handler", oJournal);
        int nOutcome = Refused;
        {
            auto pKernel = make_object_ptr<cKernel>();
            pKernel->SignalRegister(oHandler, 0);
            const tResult oResult = pKernel->SignalSend(new_signal(), 1);
            if (oResult.IsOk())
            {
                // Threads can start after all: nothing to test here.
                oJournal.WaitFor("handler(42)");
                pKernel.Reset();
                _exit(CannotLimit);
            }
            // Finding the text at position 0 checks the prefix only; the system's reason after it
            // may vary.
            if (oResult != ERR_FAILED ||
                std::string(oResult.GetDescription())
                        .rfind("Unable to start the delivery of a signal: ", 0) != 0)
            {
                nOutcome = WrongResult;
            }
            pKernel.Reset();
        }
        // Read after the kernel is gone, so a delivery that had started would have ended and left
        // its entry. This outcome replaces a wrong result.
        if (!oJournal.Entries().empty())
        {
            nOutcome = HandlerRan;
        }
        _exit(nOutcome);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
    // A child killed by a signal fails here; the exit status has a meaning only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(nStatus));
    if (WEXITSTATUS(nStatus) == CannotLimit)
    {
        GTEST_SKIP() << "new threads cannot be refused here";
    }
    EXPECT_EQ(WEXITSTATUS(nStatus), Refused);
}

} // namespace
} // namespace kernel_test
