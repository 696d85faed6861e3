// Single children a setter replaced: the released child keeps viewing its
// owner's element while the owner keeps it, and is unbound once the owner is
// rebound, unbound or removed from its list, so a caller holding it never
// reads a freed element.
#include "element_model_test_support.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// What happens to the owner after the setter released the old child.
enum class tOwnerStep
{
    // SetData() receives a second element of the owner's kind, so the owner stays bound but no
    // longer to the element the released child views.
    Rebound,
    // SetData() receives nullptr, which leaves the owner and the child it still holds without an
    // element.
    Unbound
};

/// One single-child setter: an owner over its own element, the child it
/// holds and the setter giving it a child over a new element of its own.
struct tSetterCase
{
    // Shown in the failure trace together with the owner step, for example "session: vexograph
    // (rebound)".
    std::string strLabel;
    /// A new owner; @p pElement keeps its element.
    std::function<std::shared_ptr<IModel>(std::shared_ptr<tVoid>& pElement)> fnMakeOwner;
    /// A second element of the owner's kind.
    std::function<std::shared_ptr<tVoid>()> fnMakeElement;
    // Reads the child through the owner's own getter. The result is compared by pointer with what
    // fnSet returned, so both must yield the same object as an IModel.
    std::function<std::shared_ptr<IModel>(IModel&)> fnGet;
    /// Gives the owner a new child, whose element @p pElement keeps.
    std::function<std::shared_ptr<IModel>(IModel&, std::shared_ptr<tVoid>& pElement)> fnSet;
};

/// Reads every property of @p oModel and of its children, so from its
/// element while it is bound.
tVoid ReadAll(IModel& oModel)
{
    for (tUInt32 ui32Index = 0; ui32Index < oModel.CountProperties(); ++ui32Index)
    {
        // The value and the result of GetProperty() are both dropped: what matters is that the
        // access itself touches no freed memory, not what it returns.
        vexo_util::cVariant oValue;
        oModel.GetProperty(ui32Index, oValue);
    }
    // Children are visited by recursion, so one call covers the whole subtree below the model.
    oModel.ForEachChild(
        [](std::shared_ptr<IModel>& pChild) -> tResult
        {
            ReadAll(*pChild);
            return ERR_NOERROR;
        },
        false);
    // The hash is requested last and discarded, as one more read that has to work on a bound and
    // on an unbound model.
    oModel.GetHash();
}

// Only TChild has to be named by the caller, because the interface type in the getter and setter
// doesn't tell which class to create. The other parameters are deduced from the function pointers.
// Getter and setter must both be members of the same TOwner and use the same IChild, otherwise
// deduction fails to compile.
template <typename TChild, typename TOwner, typename TElement, typename IChild,
          typename TChildElement>
tSetterCase Case(const std::string& strLabel, TElement (*fnEmpty)(),
                 std::shared_ptr<IChild> (TOwner::*fnGet)() const,
                 tVoid (TOwner::*fnSet)(const std::shared_ptr<IChild>&),
                 TChildElement (*fnChildEmpty)())
{
    tSetterCase sCase;
    sCase.strLabel = strLabel;
    sCase.fnMakeOwner = Maker<TOwner, TElement>(fnEmpty);
    // The element is created as a TElement and then held as shared_ptr<tVoid>. The shared pointer
    // remembers the deleter of the real type, so the element is still destroyed correctly through
    // the untyped handle.
    sCase.fnMakeElement = [fnEmpty]() -> std::shared_ptr<tVoid>
    { return std::make_shared<TElement>(fnEmpty()); };
    // The cast is to a reference, so an owner of another class throws std::bad_cast instead of
    // yielding null. The member pointer is captured by value and stays valid after Case() has
    // returned.
    sCase.fnGet = [fnGet](IModel& oOwner) -> std::shared_ptr<IModel>
    { return (dynamic_cast<TOwner&>(oOwner).*fnGet)(); };
    sCase.fnSet = [fnSet, fnChildEmpty](IModel& oOwner,
                                        std::shared_ptr<tVoid>& pElement) -> std::shared_ptr<IModel>
    {
        auto pChildElement = std::make_shared<TChildElement>(fnChildEmpty());
        // The child model is given only a raw pointer to this element. Handing ownership to the
        // caller keeps the element alive after the lambda returns; without it the new child would
        // view freed memory.
        pElement = pChildElement;
        auto pChild = std::make_shared<TChild>(pChildElement.get());
        (dynamic_cast<TOwner&>(oOwner).*fnSet)(pChild);
        // Returned so that the test can check that the owner's getter delivers this very object
        // and not another model over the same data.
        return pChild;
    };
    return sCase;
}

// One row per single-child setter, each naming the child class, the owner's element factory, its
// getter and setter, and the child's element factory. A further setter is covered by adding a row;
// with 16 rows and two owner steps the test body runs 32 times.
std::vector<tSetterCase> SetterCases()
{
    typedef cesettings::cSettingsModel tSettings;
    typedef cesettings::cSettingsModelHelper tSettingsHelper;
    typedef cSessionModel tSession;
    typedef cSessionModelHelper tSessionHelper;
    typedef cConnectionModel tConnection;
    typedef cConnectionModelHelper tConnectionHelper;
    return {
        Case<cFileVersionGraphModel>("graph file: file version",
                                     &cGraphFileModelHelper::CreateEmptyDataObject,
                                     &cGraphFileModel::GetFileVersion,
                                     &cGraphFileModel::SetFileVersion,
                                     &cFileVersionGraphModelHelper::CreateEmptyDataObject),
        Case<cConnectorPathModel>("connection: source connector path",
                                  &tConnectionHelper::CreateEmptyDataObject,
                                  &tConnection::GetSourceConnectorPath,
                                  &tConnection::SetSourceConnectorPath,
                                  &cConnectorPathModelHelper::CreateEmptyDataObject),
        Case<cConnectorPathModel>("connection: destination connector path",
                                  &tConnectionHelper::CreateEmptyDataObject,
                                  &tConnection::GetDestinationConnectorPath,
                                  &tConnection::SetDestinationConnectorPath,
                                  &cConnectorPathModelHelper::CreateEmptyDataObject),
        Case<cFileVersionSessionModel>("session: file version",
                                       &tSessionHelper::CreateEmptyDataObject,
                                       &tSession::GetFileVersion, &tSession::SetFileVersion,
                                       &cFileVersionSessionModelHelper::CreateEmptyDataObject),
        Case<cFileRefModel>("session: vexosystem", &tSessionHelper::CreateEmptyDataObject,
                            &tSession::GetVexosystem, &tSession::SetVexosystem,
                            &cFileRefModelHelper::CreateEmptyDataObject),
        Case<cFileRefModel>("session: vexograph", &tSessionHelper::CreateEmptyDataObject,
                            &tSession::GetVexograph, &tSession::SetVexograph,
                            &cFileRefModelHelper::CreateEmptyDataObject),
        Case<environment::cFileVersionEnvironmentModel>(
            "environment file: file version", &environment::cEnvironmentFileModelHelper::CreateEmptyDataObject,
            &environment::cEnvironmentFileModel::GetFileVersion, &environment::cEnvironmentFileModel::SetFileVersion,
            &environment::cFileVersionEnvironmentModelHelper::CreateEmptyDataObject),
        Case<cesettings::cFileVersionSettingsModel>("settings: file version",
                                        &tSettingsHelper::CreateEmptyDataObject,
                                        &tSettings::GetFileVersion, &tSettings::SetFileVersion,
                                        &cesettings::cFileVersionSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cPluginSettingsModel>("settings: plugin settings",
                                   &tSettingsHelper::CreateEmptyDataObject,
                                   &tSettings::GetPluginSettings, &tSettings::SetPluginSettings,
                                   &cesettings::cPluginSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cGraphSettingsModel>("settings: graph settings",
                                  &tSettingsHelper::CreateEmptyDataObject,
                                  &tSettings::GetGraphSettings, &tSettings::SetGraphSettings,
                                  &cesettings::cGraphSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cLaunchSettingsModel>("settings: launch settings",
                                   &tSettingsHelper::CreateEmptyDataObject,
                                   &tSettings::GetLaunchSettings, &tSettings::SetLaunchSettings,
                                   &cesettings::cLaunchSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cToolSettingsModel>("settings: tool settings",
                                 &tSettingsHelper::CreateEmptyDataObject,
                                 &tSettings::GetToolSettings, &tSettings::SetToolSettings,
                                 &cesettings::cToolSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cHomeSettingsModel>("settings: home settings",
                                 &tSettingsHelper::CreateEmptyDataObject,
                                 &tSettings::GetHomeSettings, &tSettings::SetHomeSettings,
                                 &cesettings::cHomeSettingsModelHelper::CreateEmptyDataObject),
        Case<cesettings::cGraphEditorSettingsModel>(
            "settings: graph editor settings", &tSettingsHelper::CreateEmptyDataObject,
            &tSettings::GetGraphEditorSettings, &tSettings::SetGraphEditorSettings,
            &cesettings::cGraphEditorSettingsModelHelper::CreateEmptyDataObject),
        Case<cFileVersionPropertiesModel>(
            "property file: file version", &cPropertyFileModelHelper::CreateEmptyDataObject,
            &cPropertyFileModel::GetFileVersion, &cPropertyFileModel::SetFileVersion,
            &cFileVersionPropertiesModelHelper::CreateEmptyDataObject),
        Case<cFileVersionSystemModel>("system: file version",
                                      &cSystemModelHelper::CreateEmptyDataObject,
                                      &cSystemModel::GetFileVersion, &cSystemModel::SetFileVersion,
                                      &cFileVersionSystemModelHelper::CreateEmptyDataObject),
    };
}

/// Each setter's released child, read after its owner let go of the element
/// and the element was freed.
TEST(ReleasedChildrenTest, FollowTheirOwnerOffItsElement)
{
    for (const tOwnerStep eStep : {tOwnerStep::Rebound, tOwnerStep::Unbound})
    {
        for (const tSetterCase& sCase : SetterCases())
        {
            // All cases fail on the same source lines, so the trace is what tells which setter and
            // which owner step a failure belongs to.
            SCOPED_TRACE(sCase.strLabel +
                         (eStep == tOwnerStep::Rebound ? " (rebound)" : " (unbound)"));
            std::shared_ptr<tVoid> pElement;
            const std::shared_ptr<IModel> pOwner = sCase.fnMakeOwner(pElement);
            // Fetched before the setter runs. This pointer keeps the child model alive once the
            // owner has replaced it, which is the situation under test.
            const std::shared_ptr<IModel> pOld = sCase.fnGet(*pOwner);
            ASSERT_TRUE(pOld);
            tVoid* pOldElement = pOld->GetData();
            // A child that had no element from the start would satisfy the later nullptr check
            // without proving anything, so the case requires a bound one.
            ASSERT_NE(pOldElement, nullptr);

            // Declared outside the setter call so that the new child's element lives to the end of
            // the iteration. Its address therefore can't be reused, and the comparison after
            // rebinding stays meaningful.
            std::shared_ptr<tVoid> pChildElement;
            const std::shared_ptr<IModel> pNew = sCase.fnSet(*pOwner, pChildElement);
            EXPECT_EQ(sCase.fnGet(*pOwner), pNew);
            // While the owner keeps its element the released child still views it.
            EXPECT_EQ(pOld->GetData(), pOldElement);
            // Equal pointers alone don't show that the element is still usable, so it is read as
            // well while the owner keeps it.
            ReadAll(*pOld);

            // Allocated while the old element still exists, so the two can't share an address. It
            // is created for both steps but handed over only when rebinding.
            const std::shared_ptr<tVoid> pOther = sCase.fnMakeElement();
            // The owner has to let go before the element is freed in the next step, because this
            // call is what makes it unbind the released child.
            pOwner->SetData(eStep == tOwnerStep::Rebound ? pOther.get() : nullptr);
            // Drops the test's hold on the old element. From here on, a model still pointing to it
            // would read freed memory.
            pElement.reset();
            EXPECT_EQ(pOld->GetData(), nullptr);
            // Reads the child again without an element: properties, children and hash all have to
            // cope with null data.
            ReadAll(*pOld);
            // The child the owner holds follows it onto the new element.
            EXPECT_EQ(sCase.fnGet(*pOwner), pNew);
            if (eStep == tOwnerStep::Rebound)
            {
                EXPECT_NE(pNew->GetData(), nullptr);
                // A non-null pointer could still be the element the child was created over. It
                // must differ from that one, which shows that the child was moved to data of the
                // new owner element.
                EXPECT_NE(pNew->GetData(), pChildElement.get());
            }
            else
            {
                // The child still held is unbound along with its owner, although its first element
                // is still alive in pChildElement.
                EXPECT_EQ(pNew->GetData(), nullptr);
            }
        }
    }
}

/// A connection removed from its graph takes the element of a released
/// connector path with it; the path held by the caller is unbound.
TEST(ReleasedChildrenTest, RemovedConnectionUnbindsItsReleasedPath)
{
    // The models take raw pointers to this local, so it is declared before them and destroyed
    // after them.
    xsd::graph::Graph oGraph = cGraphModelHelper::CreateEmptyDataObject();
    // Added to the element before the graph model is built over it, so that the model has a
    // connection to return at index 0.
    oGraph.getConnections().getConnection().push_back(
        cConnectionModelHelper::CreateEmptyDataObject());
    const auto pGraph = std::make_shared<cGraphModel>(&oGraph);
    std::shared_ptr<IConnectionModel> pConnection = pGraph->GetConnections()->Get(0);
    ASSERT_TRUE(pConnection);
    // Holds the path model beyond its replacement, as a caller would that fetched it earlier.
    const auto pOldPath = pConnection->GetSourceConnectorPath();
    ASSERT_NE(pOldPath->GetData(), nullptr);
    // Backs the replacement path and is likewise declared before the model that points to it.
    xsd::graph::Connector_path oOwn = cConnectorPathModelHelper::CreateEmptyDataObject();
    const auto pNewPath = std::make_shared<cConnectorPathModel>(&oOwn);
    pConnection->SetSourceConnectorPath(pNewPath);
    // Replacing the path doesn't unbind the old one yet: the connection is still in the graph and
    // so is the element it views.
    EXPECT_NE(pOldPath->GetData(), nullptr);

    ASSERT_TRUE(pGraph->GetConnections()->Remove(pConnection));
    // The removal must reach the element's own list and not just the models, since that is what
    // destroys the data the old path was viewing.
    EXPECT_TRUE(oGraph.getConnections().getConnection().empty());
    EXPECT_EQ(pOldPath->GetData(), nullptr);
    // The getter is called on the unbound path and has to answer without an element to read from.
    EXPECT_EQ(pOldPath->GetName(), "");
    ReadAll(*pOldPath);
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
