/*
 * Test doubles for commands, validation, reference linking and child deletion, whose outcomes are
 * fixed by constructor arguments or settable members. The model commands look up their target
 * through GetObject() when they run and report ERR_NOT_FOUND if it is missing or of the wrong
 * kind. The other doubles count or log their calls before they act or answer, so a test can check
 * both how often and in which order they were reached. Refusals by the validator appear in the
 * protocols, not in its returned result.
 */
#include <vexomodel_testing/command_test_doubles.h>

#include <utility>

namespace vexo
{
namespace model
{
namespace test
{

namespace
{

// Yields an empty string for a model that does not implement ITestNamedModel, so callers need no
// check of their own.
std::string NameOf(IModel& oModel)
{
    ITestNamedModel* pNamed = dynamic_cast<ITestNamedModel*>(&oModel);
    return pNamed != nullptr ? pNamed->GetName() : std::string();
}

} // namespace

cAddItemCommand::cAddItemCommand(const std::weak_ptr<IModelRepository>& pRepository, const ant::cModelPath& oOwnerPath,
                                 const std::string& strName)
    : command::cModelCommand(pRepository, oOwnerPath), m_strName(strName)
{
}

// The owner is resolved on each run instead of being stored, so the command holds no pointer to it
// between runs.
tResult cAddItemCommand::Redo()
{
    const std::shared_ptr<ITestOwnerModel> pOwner = std::dynamic_pointer_cast<ITestOwnerModel>(GetObject());
    if (!pOwner)
    {
        return tResult(ERR_NOT_FOUND, ("No owner at " + GetObjectPath().ToString()).c_str(), __LINE__, __FILE__,
                       __func__);
    }
    const std::shared_ptr<ant::ICreationResult<ITestItemModel>> pCreated = pOwner->GetItems()->Create();
    if (!pCreated)
    {
        return tResult(ERR_FAILED, "The owner's items can not be created", __LINE__, __FILE__, __func__);
    }
    pCreated->GetCreateObject()->SetName(m_strName);
    return ERR_NOERROR;
}

std::string cAddItemCommand::GetName()
{
    return "AddItem";
}

std::string cAddItemCommand::GetDescription()
{
    return "Add item " + m_strName;
}

// The old name is taken here because Redo() overwrites it in the model, while GetDescription()
// must still be able to show it.
cRenameItemCommand::cRenameItemCommand(IModel& oItem, const std::string& strNewName)
    : command::cModelCommand(oItem), m_strOldName(NameOf(oItem)), m_strNewName(strNewName)
{
}

tResult cRenameItemCommand::Redo()
{
    const std::shared_ptr<ITestNamedModel> pItem = std::dynamic_pointer_cast<ITestNamedModel>(GetObject());
    if (!pItem)
    {
        return tResult(ERR_NOT_FOUND, ("Nothing named at " + GetObjectPath().ToString()).c_str(), __LINE__, __FILE__,
                       __func__);
    }
    // Comes before SetName(), so this call still meets the item under its old name.
    RegenerateAllLinks();
    pItem->SetName(m_strNewName);
    return ERR_NOERROR;
}

std::string cRenameItemCommand::GetName()
{
    return "RenameItem";
}

std::string cRenameItemCommand::GetDescription()
{
    return "Rename " + m_strOldName + " to " + m_strNewName;
}

// Execute and Redo have separate results and counters, so a test can let the first run succeed and
// a later redo fail.
cScriptedCommand::cScriptedCommand(const std::string& strName, tResult oExecute, tResult oRedo)
    : m_oExecute(oExecute), m_oRedo(oRedo), m_strName(strName)
{
}

tResult cScriptedCommand::Execute()
{
    return Run(m_nExecutes, m_oExecute);
}

tResult cScriptedCommand::Redo()
{
    return Run(m_nRedos, m_oRedo);
}

// The counter is raised first, so the action already sees the current call counted. The result was
// passed by value before the action ran, so replacing the stored result there affects later calls,
// not this one.
tResult cScriptedCommand::Run(tInt& nCalls, tResult oResult)
{
    ++nCalls;
    if (m_fnAction)
    {
        m_fnAction();
    }
    return oResult;
}

std::string cScriptedCommand::GetName()
{
    return m_strName;
}

std::string cScriptedCommand::GetDescription()
{
    return "Scripted " + m_strName;
}

cTestFinalCommand::cTestFinalCommand(tResult oFinalize) : m_oFinalize(oFinalize) {}

// Runs are counted in m_nExecutes, although the method is Redo().
tResult cTestFinalCommand::Redo()
{
    ++m_nExecutes;
    return ERR_NOERROR;
}

tResult cTestFinalCommand::Finalize()
{
    ++m_nFinalizes;
    if (m_fnOnFinalize)
    {
        m_fnOnFinalize();
    }
    return m_oFinalize;
}

std::string cTestFinalCommand::GetName()
{
    return "Final";
}

std::string cTestFinalCommand::GetDescription()
{
    return "Final command";
}

cNameRejectingValidator::cNameRejectingValidator(std::set<std::string> setNames,
                                                 IValidationElementModel::tRejectType eRejectType,
                                                 std::string strCode)
    : m_setNames(std::move(setNames)), m_eRejectType(eRejectType), m_strCode(std::move(strCode))
{
}

tBool cNameRejectingValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const ITestNamedModel*>(&oModel) != nullptr;
}

tResult cNameRejectingValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // Noted before the name is looked at, so accepted models appear in the list as well.
    m_vecValidated.push_back(oModel.GetObjectName());
    const std::string strName = NameOf(oModel);
    if (m_setNames.count(strName) == 0)
    {
        return ERR_NOERROR;
    }
    // Built once ahead of the loop: with m_nIssuesPerModel at 2, both issues carry the same
    // element name, code and text.
    const std::string strElement = validation::cValidationUtils::CreateUniqueName(m_strCode, &oModel);
    const std::shared_ptr<IValidationProtocolModel> pOwn = validation::cValidationUtils::GetOrCreate(&oModel);
    for (tInt n = 0; n < m_nIssuesPerModel; ++n)
    {
        const std::shared_ptr<IValidationElementModel> pElement =
            oProtocol.Reject(strElement, m_eRejectType, m_strCode, strName + " is refused");
        if (pOwn)
        {
            // The model's own protocol receives the very element that oProtocol returned, so both
            // refer to one issue.
            pOwn->Reject(pElement);
        }
    }
    return ERR_NOERROR;
}

std::string cNameRejectingValidator::GetName()
{
    return "NameRejectingValidator";
}

// Creators given the same log write into one sequence, and the tag tells them apart. A null log is
// replaced by a private one, so the methods can use m_pLog unchecked.
cRecordingReferenceCreator::cRecordingReferenceCreator(std::string strTag, std::shared_ptr<std::vector<std::string>> pLog)
    : m_pLog(pLog ? std::move(pLog) : std::make_shared<std::vector<std::string>>()),
      m_fnSupport([](IModel& oModel) { return dynamic_cast<ITestItemModel*>(&oModel) != nullptr; }),
      m_strTag(std::move(strTag))
{
}

tBool cRecordingReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    return pModel && m_fnSupport(*pModel);
}

tResult cRecordingReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    // The tag is prepended without a separator: tag "A:" and model "x" give "A:Link x". The entry
    // is written even when m_oLink is a failure.
    m_pLog->push_back(m_strTag + "Link " + pModel->GetObjectName());
    return m_oLink;
}

tResult cRecordingReferenceCreator::Unlink(const std::shared_ptr<IModel>& pModel)
{
    m_pLog->push_back(m_strTag + "Unlink " + pModel->GetObjectName());
    return ERR_NOERROR;
}

cNamedChildDeleter::cNamedChildDeleter(std::string strName, tBool bLie) : m_strName(std::move(strName)), m_bLie(bLie) {}

tBool cNamedChildDeleter::Support(const std::shared_ptr<IModel>& pModel)
{
    return std::dynamic_pointer_cast<ITestItemModel>(pModel) != nullptr;
}

// False means the model is gone. With m_bLie set, false is returned although nothing was removed,
// which lets a test see how the caller copes with a wrong answer.
tBool cNamedChildDeleter::KeepModel(const std::shared_ptr<IModel>& pModel)
{
    m_vecAsked.push_back(pModel->GetObjectName());
    if (NameOf(*pModel) != m_strName)
    {
        return true;
    }
    if (!m_bLie)
    {
        ant::IModelEventObjectList* pList = dynamic_cast<ant::IModelEventObjectList*>(pModel->GetParent());
        // RemoveModel() gets a local copy, as pModel is const; the copy also keeps the model alive
        // while the list lets go of it.
        std::shared_ptr<IModel> pRemoved = pModel;
        if (pList == nullptr || !pList->RemoveModel(pRemoved))
        {
            // Without a fitting parent list, or when the removal fails, the model is still in
            // place and must be reported as kept.
            return true;
        }
    }
    return false;
}

} // namespace test
} // namespace model
} // namespace vexo
