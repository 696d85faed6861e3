// The action of an error handler changed while another thread reports.
#include <vexobase/error_handler.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace vexo::base;

// One thread calls Handle in a loop while this one calls SetAction on the same handler. There are
// no expectations: a crash, a hang or a sanitizer report is what fails the test.
TEST(ErrorHandlerThreads, SetActionWhileAnotherThreadHandles)
{
    auto pHandler = vexo::dava::ant::make_object_ptr<elasto::cErrorHandler>(
        "graph.filter1.runner", "runner_pipe_error", elasto::IErrorHandling::tAction::Ignore);
    std::atomic<bool> bStop{false};
    std::thread oErring([&] {
        while (!bStop)
        {
            pHandler->Handle(ERR_FAILED);
        }
    });
    for (int nRound = 0; nRound < 1000; ++nRound)
    {
        pHandler->SetAction(elasto::IErrorHandling::tAction::Ignore);
    }
    // Must come before join, because the loop ends only on this flag.
    bStop = true;
    oErring.join();
}
