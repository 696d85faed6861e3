// The remote property commands through the real remote repository: they
// find their mirror again by path, report a lost or wrong target, pass on
// the edit's result and announce the target's changes.
#include "remote_property_test_support.h"

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{
namespace
{

using command::cDelegateCommand;
using command::cLocalToRemotePropertyCommand;
using command::cRemoteToLocalPropertyCommand;
using command::cUpdateRemotePropertySetCommand;

/// Counts the change events of one source.
class cChangeCounter final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid*) override
    {
        ++m_nChanges;
        return ERR_NOERROR;
    }
    // Read directly by the test, which compares counts from before and after a step.
    int m_nChanges = 0;
};

/// Answers every path with one model, as if a set stood where a property is.
class cOneModelSubRepository : public cModelRemoteRepository::ISubRepository
{
public:
    // Shares ownership, so the model stays alive as long as this sub-repository does.
    explicit cOneModelSubRepository(const std::shared_ptr<IModel>& pModel) : m_pModel(pModel) {}
    tResult Init(const std::weak_ptr<cModelRemoteRepository>&) override { return ERR_NOERROR; }
    // Has to equal the first element of a mirror's path, because the remote repository picks the
    // sub-repository by that name.
    std::string GetName() override { return "remote_property_view"; }
    // Succeeds for whatever path is asked. The command therefore gets past the lookup and reaches
    // its own check of the model's type.
    tResult FindObject(const ant::cModelPath&, std::shared_ptr<IModel>& pModel) override
    {
        pModel = m_pModel;
        return ERR_NOERROR;
    }
    // Supports no model, so it takes no part in linking; the methods below have nothing to do and
    // report success.
    tBool Support(const std::shared_ptr<IModel>&) override { return false; }
    tResult Link(const std::shared_ptr<IModel>&) override { return ERR_NOERROR; }
    tResult Unlink(const std::shared_ptr<IModel>&) override { return ERR_NOERROR; }
    tResult Run() override { return ERR_NOERROR; }
    tResult UpdateModel(std::vector<std::shared_ptr<IModel>>&) override { return ERR_NOERROR; }

private:
    std::shared_ptr<IModel> m_pModel;
};

// Searching backwards from position 0 can only match at the very start. Only the start is
// compared, so the description may carry more text after it.
bool StartsWith(const tResult& oResult, const std::string& strText)
{
    return std::string(oResult.GetDescription()).rfind(strText, 0) == 0;
}

// Each test gets its own session with one local property, "rate" with value 1, and the mirrors of
// the set and of that property.
class RemotePropertyCommandsTest : public ::testing::Test
{
protected:
    RemotePropertyCommandsTest() : m_oData(Property("rate", "1")) {}

    void SetUp() override
    {
        // Linking creates the mirrors, so it must come before they are fetched.
        m_oData.LinkAll();
        m_pSetMirror = m_oData.pSet->GetRemotePropertySet();
        m_pRateMirror = m_oData.Local("rate")->GetRemoteProperty();
        ASSERT_TRUE(m_pSetMirror && m_pRateMirror);
        // The remote side differs in two ways: "rate" is 7 instead of 1, and "extra" has no local
        // counterpart. The connection is not opened here, since one test needs the state without a
        // running session.
        m_oData.oFake.SetObjectProperties(
            m_oData.strObject, RemoteAnswer(RemoteProperty("rate", "7") + RemoteProperty("extra", "8")));
    }

    // Declared first and so destroyed last: the two mirror pointers are released while the session
    // and its repository still exist.
    tRemotePropertySession m_oData;
    std::shared_ptr<IRemotePropertySetModel> m_pSetMirror;
    std::shared_ptr<IRemotePropertyModel> m_pRateMirror;
};

// Needs no connection, because name and description come from the command and its target's path. A
// description looks like "RemoteToLocalProperty ( ) " followed by that path.
TEST_F(RemotePropertyCommandsTest, NamesAndDescriptions)
{
    const std::string strSetPath = ant::cModelUtil::GetObjectPath(*m_pSetMirror).ToString();
    const std::string strRatePath = ant::cModelUtil::GetObjectPath(*m_pRateMirror).ToString();
    struct tCase
    {
        std::shared_ptr<command::ICommand> pCommand;
        std::string strName;
        std::string strPath;
    };
    const std::vector<tCase> vecCases = {
        {std::make_shared<cUpdateRemotePropertySetCommand>(m_pSetMirror, false), "UpdateRemotePropertySet", strSetPath},
        {std::make_shared<cRemoteToLocalPropertyCommand>(m_pRateMirror), "RemoteToLocalProperty", strRatePath},
        {std::make_shared<cLocalToRemotePropertyCommand>(m_pRateMirror), "LocalToRemoteProperty", strRatePath},
    };
    for (const tCase& oCase : vecCases)
    {
        EXPECT_EQ(oCase.pCommand->GetName(), oCase.strName);
        EXPECT_EQ(oCase.pCommand->GetDescription(), oCase.strName + " ( ) " + oCase.strPath);
    }
    EXPECT_EQ(strRatePath.rfind("remote_property_view/remote_properties/", 0), 0u);
}

TEST_F(RemotePropertyCommandsTest, CommandsFindTheirTargetsAndReachTheSession)
{
    ASSERT_TRUE(m_oData.Connect());
    // refresh without adding, copy to local
    cUpdateRemotePropertySetCommand oUpdate(m_pSetMirror, false);
    // This refresh brings the remote 7 into the mirror, which the next command then copies over
    // the local 1. With false, "extra" is not created locally.
    ASSERT_TRUE(oUpdate.Execute().IsOk());
    EXPECT_FALSE(m_oData.Local("extra"));
    cRemoteToLocalPropertyCommand oToLocal(m_pRateMirror);
    ASSERT_TRUE(oToLocal.Execute().IsOk());
    EXPECT_EQ(m_oData.Local("rate")->GetValue(), "7");

    // the flag reaches Update at every replay
    cUpdateRemotePropertySetCommand oAdding(m_pSetMirror, true);
    ASSERT_TRUE(oAdding.Execute().IsOk());
    ASSERT_TRUE(m_oData.Local("extra"));
    // Takes "extra" out again so that Redo has something to add. Its return shows that the flag
    // belongs to the command and is not used up by the first Execute.
    m_oData.pSet->GetProperties()->Remove(
        [](std::shared_ptr<IPropertyModel>& pProperty) { return pProperty->GetName() == "extra"; });
    ASSERT_FALSE(m_oData.Local("extra"));
    ASSERT_TRUE(oAdding.Redo().IsOk());
    EXPECT_TRUE(m_oData.Local("extra"));

    // local to remote: the session's answer comes back, and a failure still
    // announces the target's changes
    const auto pCounter = std::make_shared<cChangeCounter>();
    const auto pSource = std::dynamic_pointer_cast<ant::cUpdateableObject>(m_pRateMirror);
    ASSERT_TRUE(pSource);
    // The counter is registered after the refreshes above, so it counts the events of the sends
    // alone.
    ASSERT_TRUE(pSource->RegisterEventSink(pCounter).IsOk());
    m_oData.Local("rate")->SetValue("12");
    cLocalToRemotePropertyCommand oToRemote(m_pRateMirror);
    ASSERT_TRUE(oToRemote.Execute().IsOk());
    // The number of events for one send is not fixed by the test; it is kept to compare with the
    // count after the failing send.
    const int nAfterSuccess = pCounter->m_nChanges;
    EXPECT_GE(nAfterSuccess, 1);
    // From here the session refuses the value, and the command hands that failure back as
    // ERR_FAILED.
    m_oData.oFake.SetPropertyResult(-38);
    EXPECT_EQ(oToRemote.Redo(), ERR_FAILED);
    EXPECT_GT(pCounter->m_nChanges, nAfterSuccess);
    const auto vecChanges = m_oData.oFake.PropertyChanges();
    // The refused send is recorded as well, which makes two changes.
    ASSERT_EQ(vecChanges.size(), 2u);
    EXPECT_EQ(vecChanges[0].strObject, m_oData.strObject);
    EXPECT_EQ(vecChanges[0].strProperty, "rate");
    EXPECT_EQ(vecChanges[0].strValue, "12");
}

// Never connects. The command is pointed at one repository after another, and the local value
// shows whether it did anything.
TEST_F(RemotePropertyCommandsTest, LostWrongAndGoneTargets)
{
    cRemoteToLocalPropertyCommand oToLocal(m_pRateMirror);
    cUpdateRemotePropertySetCommand oUpdate(m_pSetMirror, false);
    // Taken while the mirror can still be found, to compare with the error texts below.
    const std::string strRatePath = oToLocal.GetObjectPath().ToString();

    // a failing edit: no running session yet
    EXPECT_EQ(oUpdate.Execute(), ERR_NOT_FOUND);

    // after a reconnect the new repository's sub-repository lacks the mirror
    auto pReconnected = std::make_shared<cModelRemoteRepository>(nullptr);
    ASSERT_TRUE(pReconnected->AddSubRepository(std::make_shared<cRemotePropertySubRepository>()).IsOk());
    oToLocal.SetModelRepository(pReconnected);
    // The value 3 is a marker: if a failed Redo copied something anyway, it would no longer be
    // there.
    m_oData.Local("rate")->SetValue("3");
    const tResult oLost = oToLocal.Redo();
    EXPECT_EQ(oLost, ERR_NOT_FOUND);
    EXPECT_TRUE(StartsWith(oLost, "Couldn't' find Object " + strRatePath)) << oLost.GetDescription();
    EXPECT_EQ(m_oData.Local("rate")->GetValue(), "3");

    // a repository without any sub-repository of that name
    auto pBare = std::make_shared<cModelRemoteRepository>(nullptr);
    // Here the lookup already fails for want of the sub-repository, while before it failed inside
    // one. The command reports the same code for both.
    oToLocal.SetModelRepository(pBare);
    EXPECT_EQ(oToLocal.Redo(), ERR_NOT_FOUND);

    // a set where a property is expected
    auto pWrong = std::make_shared<cModelRemoteRepository>(nullptr);
    ASSERT_TRUE(pWrong->AddSubRepository(std::make_shared<cOneModelSubRepository>(
                                             std::dynamic_pointer_cast<IModel>(m_pSetMirror)))
                    .IsOk());
    // The lookup now succeeds but gives a property set, so the command fails on the type and not
    // with ERR_NOT_FOUND.
    oToLocal.SetModelRepository(pWrong);
    const tResult oWrong = oToLocal.Redo();
    EXPECT_EQ(oWrong, ERR_INVALID_INTERFACE);
    EXPECT_TRUE(StartsWith(oWrong, "Found model with a invalid interface " + strRatePath)) << oWrong.GetDescription();

    // the repository has gone: nothing done, success
    pWrong.reset();
    pReconnected.reset();
    pBare.reset();
    EXPECT_TRUE(oToLocal.Redo().IsOk());
    EXPECT_EQ(m_oData.Local("rate")->GetValue(), "3");
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
