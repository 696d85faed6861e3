// Stand-ins for the editing commands, reference creators, invalid-object
// deleters and validators, over the child-list test files (an owner with
// the item lists "items" and "spares"). The commands find their target
// through their object path, so a replay after a reload works:
//
//   auto pAdd = std::make_shared<cAddItemCommand>(pRepository, "o", "camera");
//   auto pRename = std::make_shared<cRenameItemCommand>(*pItems->Get(0), "lidar");
//   pTransaction->Execute(pAdd);
#ifndef VEXOMODEL_TESTING_COMMAND_TEST_DOUBLES_H
#define VEXOMODEL_TESTING_COMMAND_TEST_DOUBLES_H

#include <vexomodel.h>
#include <vexomodel_testing/childlist_test_models.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// Appends an item of a name to the "items" of the owner at a path.
class cAddItemCommand final : public command::cModelCommand
{
public:
    cAddItemCommand(const std::weak_ptr<IModelRepository>& pRepository, const ant::cModelPath& oOwnerPath,
                    const std::string& strName);

    /// @retval ERR_NOT_FOUND no owner at the path
    tResult Redo() override;
    /// "AddItem".
    std::string GetName() override;
    /// "Add item <name>".
    std::string GetDescription() override;

private:
    std::string m_strName;
};

/// Renames the item (or any named model) it was made for; first removes all
/// links when it has a reference manager, as the rename commands do.
class cRenameItemCommand final : public command::cModelCommand, public ce::ant::cUnlinkCommand
{
public:
    cRenameItemCommand(IModel& oItem, const std::string& strNewName);

    /// @retval ERR_NOT_FOUND nothing named at the path
    tResult Redo() override;
    /// "RenameItem".
    std::string GetName() override;
    /// "Rename <old> to <new>".
    std::string GetDescription() override;

private:
    std::string m_strOldName;
    std::string m_strNewName;
};

/// A command with chosen results that counts its calls; an action may run
/// on each call.
class cScriptedCommand final : public command::cModelCommand
{
public:
    explicit cScriptedCommand(const std::string& strName, tResult oExecute = ERR_NOERROR, tResult oRedo = ERR_NOERROR);

    tResult Execute() override;
    tResult Redo() override;
    std::string GetName() override;
    /// "Scripted <name>".
    std::string GetDescription() override;

    tResult m_oExecute;
    tResult m_oRedo;
    tInt m_nExecutes = 0;
    tInt m_nRedos = 0;
    std::function<tVoid()> m_fnAction;

private:
    tResult Run(tInt& nCalls, tResult oResult);

    std::string m_strName;
};

/// A final command that records the state of the history when it runs.
class cTestFinalCommand final : public command::cFinalModelCommand
{
public:
    explicit cTestFinalCommand(tResult oFinalize = ERR_NOERROR);

    tResult Redo() override;
    tResult Finalize() override;
    /// "Final".
    std::string GetName() override;
    std::string GetDescription() override;

    tResult m_oFinalize;
    tInt m_nExecutes = 0;
    tInt m_nFinalizes = 0;
    std::function<tVoid()> m_fnOnFinalize;
};

/**
 * Rejects the named models whose name is in its set: one element with the
 * name "<code> <path>", its reject type, its code and "<name> is refused"
 * in the protocol handed in, and a copy in the model's own protocol.
 * Records the object name of every model it validates.
 */
class cNameRejectingValidator final : public validation::cValidator
{
public:
    cNameRejectingValidator(std::set<std::string> setNames, IValidationElementModel::tRejectType eRejectType,
                            std::string strCode = "NAME_REFUSED");

    /// True for named models (items and subs).
    tBool Support(const IModel& oModel) override;
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "NameRejectingValidator".
    std::string GetName() override;

    std::set<std::string> m_setNames;
    IValidationElementModel::tRejectType m_eRejectType;
    std::string m_strCode;
    std::vector<std::string> m_vecValidated;
    /// Issues added per refused model.
    tInt m_nIssuesPerModel = 1;
};

/// Records "Link <object name>" and "Unlink <object name>" of the models it
/// supports (items, by default) into a log it may share with others.
class cRecordingReferenceCreator final : public ant::IReferenceCreator
{
public:
    explicit cRecordingReferenceCreator(std::string strTag = "",
                                        std::shared_ptr<std::vector<std::string>> pLog = nullptr);

    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    /// Entries are "<tag>Link <name>" and "<tag>Unlink <name>".
    std::shared_ptr<std::vector<std::string>> m_pLog;
    std::function<tBool(IModel&)> m_fnSupport;
    tResult m_oLink = ERR_NOERROR;
    std::string m_strTag;
};

/// Judges items: one of its name is invalid and taken out of its list. A
/// lying deleter answers so without removing it.
class cNamedChildDeleter final : public ant::IInvalidObjectDeleter
{
public:
    explicit cNamedChildDeleter(std::string strName, tBool bLie = false);

    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

    std::string m_strName;
    tBool m_bLie;
    /// The object names asked about, in order.
    std::vector<std::string> m_vecAsked;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TESTING_COMMAND_TEST_DOUBLES_H
