// The world of the command tests: an owner file on disk in its repository,
// a validation manager (cleanup, then refusals of the names "bad", type 2,
// and "fatal", type 1), a reference manager with a recording creator, and a
// command manager over both with the repository registered; a sink records
// the manager's events.
#ifndef VEXOMODEL_TEST_COMMAND_TEST_SUPPORT_H
#define VEXOMODEL_TEST_COMMAND_TEST_SUPPORT_H

#include "childlist_test_support.h"

#include <vexomodel_testing/command_test_doubles.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// Records the codes of the command manager's events.
class cManagerEventSink final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        // The event arrives untyped and the cast is unchecked, so this sink may only be registered
        // with a source that fires ICommandManagerEvent.
        const tInt32 nCode = static_cast<command::ICommandManagerEvent*>(pEvent)->GetEventCode();
        {
            // The code is stored before the throw or the answer below, so an event counts as seen
            // even when the sink goes on to fail it. The inner block releases the mutex before
            // either happens.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecCodes.push_back(nCode);
        }
        // Neither m_bThrow nor m_oAnswer is guarded by the mutex; set them while no event is being
        // delivered.
        if (m_bThrow)
        {
            throw tResult(ERR_UNEXPECTED, "sink broke", 1, "sink.cpp", "HandleEvent");
        }
        return m_oAnswer;
    }

    std::vector<tInt32> Codes()
    {
        // Hands out a copy made under the lock, so a test can compare it while further events come
        // in.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCodes;
    }

    tVoid Reset()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCodes.clear();
    }

    tResult m_oAnswer = ERR_NOERROR;
    tBool m_bThrow = false;

private:
    std::mutex m_oMutex;
    std::vector<tInt32> m_vecCodes;
};

struct tCommandWorld
{
    explicit tCommandWorld(const std::vector<std::string>& vecItems = {"a", "b"})
        : strFile(oDirectory.File("owner.vexotest")), pRepository(std::make_shared<cTestOwnerRepository>()),
          pValidation(std::make_shared<validation::cValidationManager>()),
          pReferences(std::make_shared<ant::cReferenceManager>(pValidation)),
          pCreator(std::make_shared<cRecordingReferenceCreator>()),
          pRefusing(std::make_shared<cNameRejectingValidator>(std::set<std::string>{"bad"},
                                                              IValidationElementModel::REJECT_Error)),
          pFatal(std::make_shared<cNameRejectingValidator>(std::set<std::string>{"fatal"},
                                                           IValidationElementModel::REJECT_Blocking, "NAME_FATAL")),
          pManager(std::make_shared<command::cCommandManager>(pValidation, pReferences)),
          pSink(std::make_shared<cManagerEventSink>())
    {
        // The file has to be on disk before Load reads it. The owner's name "o" is also the model
        // path that Add uses, so the two must change together.
        WriteTextFile(strFile, OwnerDocumentText("o", ItemsText(vecItems)));
        if (pRepository->Load(strFile, false).IsFailed())
        {
            // A constructor has no result to return, so a failed load is thrown and no test runs
            // on a half-built world.
            throw std::runtime_error("the owner file does not load");
        }
        pValidation->Add(std::make_shared<validation::cCleanupValidator>());
        pValidation->Add(pRefusing);
        pValidation->Add(pFatal);
        pValidation->AddRepository(pRepository);
        pReferences->AddRepository(pRepository, {pCreator}, {});
        pManager->GetRepositories().push_back(pRepository);
        // Registered last, so nothing the setup above may fire ends up in the recorded codes.
        pManager->RegisterEventSink(pSink);
    }

    std::shared_ptr<ITestOwnerModel> Owner()
    {
        // Asks the repository on each call instead of keeping the model, so the answer follows a
        // model that was replaced. It is null when there is no model or one of another type; Items
        // and Item dereference it unchecked.
        return std::dynamic_pointer_cast<ITestOwnerModel>(pRepository->GetModel());
    }

    std::vector<std::string> Items()
    {
        return Names(*Owner()->GetItems());
    }

    /// The item of that name in the current tree.
    std::shared_ptr<ITestItemModel> Item(const std::string& strName)
    {
        std::shared_ptr<ITestItemModel> pItem;
        ant::cModelUtil::Find<ITestItemModel>(*Owner()->GetItems(), pItem, strName);
        return pItem;
    }

    std::shared_ptr<cAddItemCommand> Add(const std::string& strName)
    {
        // Only builds the command; running it is up to the test. The owner is named by its path,
        // not by a pointer.
        return std::make_shared<cAddItemCommand>(pRepository, ant::cModelPath("o"), strName);
    }

    std::shared_ptr<cRenameItemCommand> Rename(const std::string& strOld, const std::string& strNew)
    {
        // The item is looked up now, not when the command runs, and dereferenced unchecked: strOld
        // must name an item that exists at this moment, such as "a" in the default world.
        return std::make_shared<cRenameItemCommand>(*Item(strOld), strNew);
    }

    /// The object names of a history list, oldest first.
    static std::vector<std::string> Commands(command::ICommandManager::tCommandList& oList)
    {
        return Names(oList);
    }

    std::vector<std::string> Done() { return Commands(*pManager->GetDoneCommands()); }
    std::vector<std::string> Undone() { return Commands(*pManager->GetRedoCommands()); }

    // Members are initialised in this order: the directory before the path inside it, and the
    // validation manager before the reference and command managers that receive it.
    cTemporaryDirectory oDirectory;
    std::string strFile;
    std::shared_ptr<cTestOwnerRepository> pRepository;
    std::shared_ptr<validation::cValidationManager> pValidation;
    std::shared_ptr<ant::cReferenceManager> pReferences;
    std::shared_ptr<cRecordingReferenceCreator> pCreator;
    std::shared_ptr<cNameRejectingValidator> pRefusing;
    std::shared_ptr<cNameRejectingValidator> pFatal;
    std::shared_ptr<command::cCommandManager> pManager;
    std::shared_ptr<cManagerEventSink> pSink;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TEST_COMMAND_TEST_SUPPORT_H
