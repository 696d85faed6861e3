// A filter on the filter base that writes its stage operations into a call
// journal ("flt.Init(0)", "flt.Start", "flt.Stop", "flt.Shutdown(2)") before
// running the base's, and can make one of them fail:
//
//     auto pFilter = make_object_ptr<cJournalFilter>("flt", pJournal);
//     pFilter->SetState(IFilter::tFilterState::State_Running);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_FILTER_H
#define VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_FILTER_H

#include "call_journal.h"

#include <vexostreaming3/filterbase.h>

#include <string>

namespace vexo_streaming_test
{

template <typename BASE>
class journal_filter : public BASE
{
public:
    typedef typename BASE::tInitStage tInitStage;

    explicit journal_filter(const char* strName = "", tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        BASE::SetName(strName);
    }

    /// The operation named @p strStep ("Init(1)", "Start") gives @p oResult.
    void Refuse(const std::string& strStep, const tResult& oResult)
    {
        m_strRefused = strStep;
        m_oRefusal = oResult;
    }

    /// The filter's own reference clock, empty before Init(StageFirst).
    bool HasClock() const { return static_cast<bool>(BASE::m_pClock); }

protected:
    tResult Init(tInitStage eStage) override
    {
        return Step("Init(" + std::to_string(static_cast<int>(eStage)) + ")",
                    [&] { return BASE::Init(eStage); });
    }
    tResult Start() override
    {
        return Step("Start", [&] { return BASE::Start(); });
    }
    tResult Stop() override
    {
        return Step("Stop", [&] { return BASE::Stop(); });
    }
    tResult Shutdown(tInitStage eStage) override
    {
        return Step("Shutdown(" + std::to_string(static_cast<int>(eStage)) + ")",
                    [&] { return BASE::Shutdown(eStage); });
    }

private:
    template <typename F>
    tResult Step(const std::string& strStep, F fnBase)
    {
        journal_call(m_pJournal, *this, strStep);
        if (strStep == m_strRefused)
        {
            return m_oRefusal;
        }
        return fnBase();
    }

    tCallJournal m_pJournal;
    std::string m_strRefused;
    tResult m_oRefusal;
};

typedef journal_filter<vexo::streaming::ant::cFilterBase> cJournalFilter;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_JOURNAL_FILTER_H
