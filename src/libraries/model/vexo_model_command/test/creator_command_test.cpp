// A command that makes an element hands it on through ICreatorCommand: empty
// before the first run, the element of the latest run after a replay.
#include "editing_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

/// Appends a filter to the filter list it was made for.
class cAddFilterCommand final : public command::cModelCommand, public virtual command::ICreatorCommand
{
public:
    // The list goes to the base class as an IModel and is not kept here, so Redo has to ask
    // GetObject() for it on each run.
    cAddFilterCommand(const std::shared_ptr<ant::IEventObjectList<IFilterModel>>& pFilters, const std::string& strName)
        : cModelCommand(std::dynamic_pointer_cast<IModel>(pFilters)), m_strName(strName)
    {
    }

    // Creates the filter in the list GetObject() gives at this run, so a replay works on the
    // current list. Without a list, nothing is created, m_pCreated keeps its earlier value and the
    // run still succeeds.
    tResult Redo() override
    {
        const auto pFilters = std::dynamic_pointer_cast<ant::IEventObjectList<IFilterModel>>(GetObject());
        if (pFilters)
        {
            const auto pFilter = pFilters->Create()->GetCreateObject();
            pFilter->SetName(m_strName);
            m_pCreated = pFilter;
        }
        return ERR_NOERROR;
    }
    std::string GetName() override { return "Add " + m_strName; }
    std::string GetDescription() override { return GetName() + " " + GetObjectPath().ToString(); }
    std::weak_ptr<IModel> GetResult() override { return m_pCreated; }

private:
    std::string m_strName;
    // Weak, so the command does not keep an element of a replaced model alive; GetResult().lock()
    // is null once that element is gone.
    std::weak_ptr<IModel> m_pCreated;
};

} // namespace

TEST(CreatorCommandTest, TheResultIsEmptyBeforeTheFirstRunAndFollowsTheReplay)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pAdd = std::make_shared<cAddFilterCommand>(oSession.Graph("Main")->GetFilters(), "C");
    const std::shared_ptr<command::ICreatorCommand> pCreator = pAdd;
    // A default-constructed weak_ptr locks to null, which is how a caller sees that no run has
    // happened yet.
    EXPECT_FALSE(pCreator->GetResult().lock());

    ASSERT_EQ(oSession.Execute(pAdd), ERR_NOERROR);
    std::shared_ptr<IFilterModel> pFirst;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pFirst, "C"));
    EXPECT_EQ(pCreator->GetResult().lock(), std::dynamic_pointer_cast<IModel>(pFirst));
    // Lets go of the first element before the undo, so the test itself does not keep it alive.
    pFirst.reset();

    const auto& pManager = oSession.Init()->m_pCommandManager;
    ASSERT_EQ(pManager->Undo(1), ERR_NOERROR);
    ASSERT_EQ(pManager->Redo(1), ERR_NOERROR);
    std::shared_ptr<IFilterModel> pReplayed;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pReplayed, "C"));
    // The element of the reloaded model.
    EXPECT_EQ(pCreator->GetResult().lock(), std::dynamic_pointer_cast<IModel>(pReplayed));
}
