// One list of the calls that the graph stand-ins receive, in the order they
// came, shared by all stand-ins of a test so that the order across objects
// can be checked:
//
//     auto pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
//     ... stand-ins made with pJournal ...
//     EXPECT_EQ(pJournal->Calls(), (std::vector<std::string>{"in.SetActive", "out.SetActive"}));
//
// Entries are "<object name>.<operation>", with the argument in brackets
// where one matters. Safe to fill from several threads.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_CALL_JOURNAL_H
#define VEXOSTREAMING3_TEST_SUPPORT_CALL_JOURNAL_H

#include <vexobase/vexo_string.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

class cCallJournal
{
public:
    void Add(const std::string& strCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(strCall);
    }

    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

    /// The calls so far, and an empty journal afterwards.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecCalls;
        vecCalls.swap(m_vecCalls);
        return vecCalls;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.clear();
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecCalls;
};

typedef std::shared_ptr<cCallJournal> tCallJournal;

/// Adds "<name of oObject>.<strCall>" when there is a journal.
template <typename T>
void journal_call(const tCallJournal& pJournal, const T& oObject, const std::string& strCall)
{
    if (!pJournal)
    {
        return;
    }
    std::string strName;
    oObject.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    pJournal->Add(strName + "." + strCall);
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_CALL_JOURNAL_H
