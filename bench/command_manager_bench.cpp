// The command manager over a test file: executing a history of 10,000
// rename commands (one transaction each), Undo(1) and Redo(1) over that
// history (reload and replay with a re-link after every command), each with
// its time and the peak of heap bytes in use, against a plain reload of the
// same file and a replay of the same commands without re-linking, in the
// same run; and DeleteAllInvalidModels with 1, 10 and 100 invalid items
// among 10,000, against one plain walk of the same tree.
// VEXO_BENCH_SMOKE=1 picks small sizes.
#include "support/allocation_counter.h"

#include <vexomodel_testing/command_test_doubles.h>
#include <vexomodel_testing/test_file_kind.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;

tBool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

std::size_t HistoryLength()
{
    return Smoke() ? 200 : 10000;
}

constexpr std::size_t s_nItems = 100;

std::size_t TreeSize()
{
    return Smoke() ? 500 : 10000;
}

/// A creator and a deleter that judge every item and change nothing, as
/// the real ones do when all references hold.
class cQuietCreator final : public ant::IReferenceCreator
{
public:
    tBool Support(const std::shared_ptr<IModel>& pModel) override { return std::dynamic_pointer_cast<test::ITestItemModel>(pModel) != nullptr; }
    tResult Link(const std::shared_ptr<IModel>&) override { return ++m_nLinks, ERR_NOERROR; }
    tResult Unlink(const std::shared_ptr<IModel>&) override { return ERR_NOERROR; }
    std::size_t m_nLinks = 0;
};

/// Removes the items whose names begin with "bad".
class cPrefixDeleter final : public ant::IInvalidObjectDeleter
{
public:
    tBool Support(const std::shared_ptr<IModel>& pModel) override { return std::dynamic_pointer_cast<test::ITestItemModel>(pModel) != nullptr; }
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override
    {
        if (pModel->GetObjectName().compare(0, 3, "bad") != 0)
        {
            return true;
        }
        std::shared_ptr<IModel> pRemoved = pModel;
        return !dynamic_cast<ant::IModelEventObjectList*>(pModel->GetParent())->RemoveModel(pRemoved);
    }
};

std::string ItemsText(std::size_t nItems, std::size_t nInvalid)
{
    std::string strItems;
    const std::size_t nEvery = nInvalid != 0 ? nItems / nInvalid : nItems + 1;
    for (std::size_t n = 0; n < nItems; ++n)
    {
        const tBool bInvalid = nInvalid != 0 && n % nEvery == nEvery / 2;
        strItems += "<item name=\"" + std::string(bInvalid ? "bad" : "i") + std::to_string(n) + "\"/>";
    }
    return strItems;
}

/// One owner file with its repository and the three managers.
struct tWorld
{
    explicit tWorld(std::size_t nItems, std::size_t nInvalid = 0)
        : strFile(oDirectory.File("owner.vexotest")), pRepository(std::make_shared<test::cTestOwnerRepository>()),
          pValidation(std::make_shared<validation::cValidationManager>()),
          pReferences(std::make_shared<ant::cReferenceManager>(pValidation)),
          pCreator(std::make_shared<cQuietCreator>()),
          pManager(std::make_shared<command::cCommandManager>(pValidation, pReferences))
    {
        test::WriteTextFile(strFile, test::OwnerDocumentText("o", ItemsText(nItems, nInvalid)));
        pRepository->Load(strFile, false);
        pValidation->Add(std::make_shared<validation::cCleanupValidator>());
        pValidation->Add(std::make_shared<test::cNameRejectingValidator>(std::set<std::string>{"refused"},
                                                                         IValidationElementModel::REJECT_Error));
        pValidation->AddRepository(pRepository);
        pReferences->AddRepository(pRepository, {pCreator}, {std::make_shared<cPrefixDeleter>()});
        pManager->GetRepositories().push_back(pRepository);
    }

    std::shared_ptr<test::ITestOwnerModel> Owner()
    {
        return std::dynamic_pointer_cast<test::ITestOwnerModel>(pRepository->GetModel());
    }

    /// Renames item (j mod items) for the j-th time, each in a transaction.
    tBool Execute(std::size_t nCommands)
    {
        for (std::size_t n = 0; n < nCommands; ++n)
        {
            const std::shared_ptr<IModel> pItem = Owner()->GetItems()->Get(static_cast<tUInt>(n % s_nItems));
            auto pTransaction = pManager->BeginTransaction(nullptr, false, false, false);
            if (!pTransaction ||
                pTransaction->Execute(std::make_shared<test::cRenameItemCommand>(*pItem, "r" + std::to_string(n)))
                    .IsFailed())
            {
                return false;
            }
            pTransaction->Commit();
        }
        return true;
    }

    test::cTemporaryDirectory oDirectory;
    std::string strFile;
    std::shared_ptr<test::cTestOwnerRepository> pRepository;
    std::shared_ptr<validation::cValidationManager> pValidation;
    std::shared_ptr<ant::cReferenceManager> pReferences;
    std::shared_ptr<cQuietCreator> pCreator;
    std::shared_ptr<command::cCommandManager> pManager;
};

/// The world with its history, made once for the undo and redo runs.
tWorld& HistoryWorld()
{
    static tWorld s_oWorld(s_nItems);
    static const tBool s_bFilled = s_oWorld.Execute(HistoryLength());
    (void)s_bFilled;
    return s_oWorld;
}

tVoid ReportPeak(benchmark::State& oState, std::int64_t nPeak)
{
    oState.counters["peak_MiB"] = static_cast<double>(nPeak) / (1024.0 * 1024.0);
    oState.counters["history"] = static_cast<double>(HistoryLength());
}

void BM_ExecuteHistory(benchmark::State& oState)
{
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        auto pWorld = std::make_unique<tWorld>(s_nItems);
        oState.ResumeTiming();
        bench_support::cHeapPeakScope oPeak;
        if (!pWorld->Execute(HistoryLength()))
        {
            oState.SkipWithError("a command failed");
            break;
        }
        nPeak = oPeak.PeakBytes();
        oState.PauseTiming();
        pWorld.reset();
        oState.ResumeTiming();
    }
    ReportPeak(oState, nPeak);
}
BENCHMARK(BM_ExecuteHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Undo(1) or Redo(1), timed, each followed by its opposite, untimed.
void Rewind(benchmark::State& oState, tBool bUndo)
{
    tWorld& oWorld = HistoryWorld();
    command::cCommandManager& oManager = *oWorld.pManager;
    if (!bUndo)
    {
        oManager.Undo(1);
    }
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        bench_support::cHeapPeakScope oPeak;
        if ((bUndo ? oManager.Undo(1) : oManager.Redo(1)).IsFailed())
        {
            oState.SkipWithError("the replay failed");
            break;
        }
        nPeak = oPeak.PeakBytes();
        oState.PauseTiming();
        bUndo ? oManager.Redo(1) : oManager.Undo(1);
        oState.ResumeTiming();
    }
    if (!bUndo)
    {
        oManager.Redo(1);
    }
    ReportPeak(oState, nPeak);
}

void BM_Undo1(benchmark::State& oState)
{
    Rewind(oState, true);
}
BENCHMARK(BM_Undo1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Redo1(benchmark::State& oState)
{
    Rewind(oState, false);
}
BENCHMARK(BM_Redo1)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Baseline: the reload alone that undo and redo start with.
void BM_PlainReload(benchmark::State& oState)
{
    tWorld& oWorld = HistoryWorld();
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        bench_support::cHeapPeakScope oPeak;
        if (oWorld.pRepository->Load(std::string(), false).IsFailed())
        {
            oState.SkipWithError("reload failed");
            break;
        }
        nPeak = oPeak.PeakBytes();
    }
    ReportPeak(oState, nPeak);
    // Back to the history's state for the runs after this one.
    oWorld.pManager->Redo(0);
}
BENCHMARK(BM_PlainReload)->Unit(benchmark::kMillisecond);

/// Baseline: the reload and the replay of every command, without any
/// re-link or validation.
void BM_ReplayWithoutRelink(benchmark::State& oState)
{
    tWorld& oWorld = HistoryWorld();
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        bench_support::cHeapPeakScope oPeak;
        oWorld.pRepository->Load(std::string(), false);
        const tResult oReplay = oWorld.pManager->GetDoneCommands()->ForEach(
            [](std::shared_ptr<command::ICommand>& pStep) -> tResult
            {
                for (const std::shared_ptr<command::ICommand>& pCommand :
                     std::dynamic_pointer_cast<command::cModelCommandList>(pStep)->GetCommands())
                {
                    const tResult oResult = pCommand->Redo();
                    if (oResult.IsFailed())
                    {
                        return oResult;
                    }
                }
                return ERR_NOERROR;
            });
        if (oReplay.IsFailed())
        {
            oState.SkipWithError("replay failed");
            break;
        }
        nPeak = oPeak.PeakBytes();
    }
    ReportPeak(oState, nPeak);
}
BENCHMARK(BM_ReplayWithoutRelink)->Unit(benchmark::kMillisecond);

void BM_DeleteAllInvalidModels(benchmark::State& oState)
{
    const std::size_t nInvalid = static_cast<std::size_t>(oState.range(0));
    tWorld oWorld(TreeSize(), nInvalid);
    for (auto _ : oState)
    {
        oState.PauseTiming();
        oWorld.pRepository->Load(std::string(), false);
        oState.ResumeTiming();
        oWorld.pReferences->DeleteAllInvalidModels();
    }
    if (oWorld.Owner()->GetItems()->Count() != TreeSize() - nInvalid)
    {
        oState.SkipWithError("not every invalid item was removed");
    }
    oState.counters["items"] = static_cast<double>(TreeSize());
}
BENCHMARK(BM_DeleteAllInvalidModels)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

/// Baseline: one walk over the same tree, asking the deleter about every
/// model (nothing is invalid).
void BM_OneWalk(benchmark::State& oState)
{
    tWorld oWorld(TreeSize());
    for (auto _ : oState)
    {
        oWorld.pReferences->DeleteAllInvalidModels();
    }
    oState.counters["items"] = static_cast<double>(TreeSize());
}
BENCHMARK(BM_OneWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
