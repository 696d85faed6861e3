// The child lists of the configuration model on lists of 1k, 10k and 100k
// models (100 and 1k in the smoke run): Create (result released, live repository),
// Add, find by name through ForEach, Get, Remove of the first and of the
// last model, Remove by a predicate that matches 10 models, Swap of the
// first and the last model, and Add and Clear on the in-memory lists.
// Baselines in the same run: a std::vector of std::shared_ptr beside the
// bare binding sequence, and a std::map by name.
//
// RefListRefillAfterClear/n: a reference list of n (10, 100, 1000) cleared
// and filled again, with the heap allocations per Add ("allocs_per_add").
//
// Every benchmark reports "per_op", the time of one operation; operations
// that change the list run in batches on a list rebuilt (untimed) for each
// batch. The ratio of the sizes shows how an operation grows.
#include <vexomodel_testing/childlist_test_models.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

/// Heap allocations through operator new so far (replaced below).
std::size_t g_nAllocations = 0;

using namespace vexo::model;
using test::cTestOwnerModel;
using test::cTestOwnerRepository;
using test::ITestItemModel;
namespace xsdtest = vexo::xsd::childlisttest;

typedef ant::IEventObjectList<ITestItemModel> tList;

tVoid ListSizes(benchmark::internal::Benchmark* pBenchmark)
{
    // Only the presence of the variable counts, so even an empty value selects the short run.
    // Apply calls this while the benchmarks are registered, before main, so it has to be set in
    // the environment beforehand.
    const tBool bSmoke = std::getenv("VEXO_BENCH_SMOKE") != nullptr;
    if (bSmoke)
    {
        pBenchmark->Arg(100)->Arg(1000);
    }
    else
    {
        pBenchmark->Arg(1000)->Arg(10000)->Arg(100000);
    }
}

// Operations that change the list run a fixed number of batches, each on a
// list rebuilt untimed: the rebuild of 100k models would otherwise take most
// of the run.
tVoid GrowingLists(benchmark::internal::Benchmark* pBenchmark)
{
    ListSizes(pBenchmark);
    // Ten batches of GrowBatch operations: with 100000 models that is 10 * 10000 timed operations
    // against ten untimed rebuilds.
    pBenchmark->Iterations(10);
}

tVoid ShrinkingLists(benchmark::internal::Benchmark* pBenchmark)
{
    ListSizes(pBenchmark);
    pBenchmark->Iterations(5)->Unit(benchmark::kMicrosecond);
}

// Numbers start at 0, so a list of n items ends with "item" followed by n - 1. The look-ups and
// TenNames rely on this.
std::string ItemName(std::size_t n)
{
    return "item" + std::to_string(n);
}

xsdtest::Item NamedItem(std::size_t n)
{
    xsdtest::Item oItem;
    oItem.name(ItemName(n));
    return oItem;
}

/// An owner of n named items under a live repository, and one spare.
struct tOwner
{
    // The document is filled before the model is constructed over it, so building the items goes
    // through the plain sequence and not through the list under test.
    explicit tOwner(std::size_t nItems)
        : pDocument(std::make_shared<xsdtest::Owner>(xsdtest::File_version(1, 0), xsdtest::Items(), xsdtest::Items())),
          pRepository(std::make_shared<cTestOwnerRepository>())
    {
        for (std::size_t n = 0; n < nItems; ++n)
        {
            pDocument->items().item().push_back(NamedItem(n));
        }
        // The spare is numbered nItems, one past the last item, so its name differs from the names
        // already in the list. BM_ListAdd uses it as its source.
        pDocument->spares().item().push_back(NamedItem(nItems));
        pModel = std::make_shared<cTestOwnerModel>(pDocument, pRepository);
        pItems = pModel->GetItems();
    }

    // Members are released in reverse order: the list first, then the model, the repository and
    // the document they were built on.
    std::shared_ptr<xsdtest::Owner> pDocument;
    std::shared_ptr<cTestOwnerRepository> pRepository;
    std::shared_ptr<cTestOwnerModel> pModel;
    std::shared_ptr<tList> pItems;
};

/// The baseline: the bare sequence with a vector of shared pointers beside it.
struct tEntry
{
    // The name is optional in the element, and BM_VectorCreate appends items without one, so
    // presence is checked before get() and "item" stands in. The name is copied once here;
    // look-ups compare the copy.
    explicit tEntry(xsdtest::Item* pItem)
        : pElement(pItem), strName(pItem->name().present() ? std::string(pItem->name().get()) : std::string("item"))
    {
    }
    // Not owned: it points at an element of the baseline's own sequence and is valid only while
    // that element exists there.
    xsdtest::Item* pElement;
    std::string strName;
};

// Keeps two containers in step: entry n always belongs to element n of the sequence. Append, Erase
// and any reordering have to change both.
struct tVectorBaseline
{
    explicit tVectorBaseline(std::size_t nItems)
    {
        for (std::size_t n = 0; n < nItems; ++n)
        {
            Append(NamedItem(n));
        }
    }

    tVoid Append(const xsdtest::Item& oItem)
    {
        oItems.item().push_back(oItem);
        // The sequence stores its own copy, so the entry has to take the address of back() after
        // the push, not that of the argument.
        vecEntries.push_back(std::make_shared<tEntry>(&oItems.item().back()));
    }

    tVoid Erase(std::size_t n)
    {
        // The entry goes before its element, so no entry is left pointing at an erased element.
        // The index must be below the current size.
        vecEntries.erase(vecEntries.begin() + static_cast<std::ptrdiff_t>(n));
        oItems.item().erase(oItems.item().begin() + static_cast<std::ptrdiff_t>(n));
    }

    xsdtest::Items oItems;
    std::vector<std::shared_ptr<tEntry>> vecEntries;
};

struct tMapBaseline
{
    explicit tMapBaseline(std::size_t nItems)
    {
        for (std::size_t n = 0; n < nItems; ++n)
        {
            Append(NamedItem(n));
        }
    }

    // The item must have a name, as it is the key. With a duplicate name emplace would keep the
    // old entry while the sequence still grew; the callers number their items so that each name is
    // new.
    tVoid Append(const xsdtest::Item& oItem)
    {
        oItems.item().push_back(oItem);
        mapEntries.emplace(oItem.name().get(), std::make_shared<tEntry>(&oItems.item().back()));
    }

    xsdtest::Items oItems;
    // Ordered by text, not by number: "item10" comes before "item2".
    std::map<std::string, std::shared_ptr<tEntry>> mapEntries;
};

/// Runs @p fnOperation @p nBatch times per iteration on a state that
/// @p fnMake builds, untimed, for each iteration.
template <typename TMake, typename TOperation>
tVoid Batched(benchmark::State& oState, std::size_t nBatch, TMake fnMake, TOperation fnOperation)
{
    for (auto _ : oState)
    {
        oState.PauseTiming();
        // Each iteration gets a fresh state, so every batch starts from the same size however much
        // the last one grew or shrank its list. fnMake has to return an owning pointer, since it
        // is dereferenced and reset below.
        auto pState = fnMake();
        oState.ResumeTiming();
        for (std::size_t n = 0; n < nBatch; ++n)
        {
            fnOperation(*pState, n);
        }
        oState.PauseTiming();
        // Destroying a large state can take longer than the batch itself, so it happens while the
        // clock is stopped. The timer has to run again before the iteration ends, as it did when
        // the iteration began.
        pState.reset();
        oState.ResumeTiming();
    }
    // Divides the timed total by all operations, not by iterations. With 1000 models a growing
    // case runs 10 * 100 = 1000 operations.
    oState.counters["per_op"] = benchmark::Counter(static_cast<double>(oState.iterations() * nBatch),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Runs @p fnOperation once per iteration on one state.
template <typename TState, typename TOperation>
tVoid Repeated(benchmark::State& oState, TState& oFixture, TOperation fnOperation)
{
    // The counter runs on over all iterations, and so does the fixture. The operation must
    // therefore leave the size unchanged, as the look-ups, Get and Swap do.
    std::size_t n = 0;
    for (auto _ : oState)
    {
        fnOperation(oFixture, n++);
    }
    oState.counters["per_op"] = benchmark::Counter(static_cast<double>(oState.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::size_t Size(const benchmark::State& oState)
{
    return static_cast<std::size_t>(oState.range(0));
}

/// Lists grow by a tenth (at least 100) per batch.
std::size_t GrowBatch(const benchmark::State& oState)
{
    // Sizes 100 and 1000 both give 100, 10000 gives 1000 and 100000 gives 10000. Except for the
    // smallest size, the list stays within a tenth of its nominal length during the batch.
    return std::max<std::size_t>(100, static_cast<std::size_t>(oState.range(0)) / 10);
}

std::size_t RemoveBatch(const benchmark::State& oState)
{
    // At most half the list is removed: 50 of 100, otherwise 100. The list thus never runs empty,
    // which the removals of the first and last model depend on.
    return std::min<std::size_t>(100, Size(oState) / 2);
}

// Create and Add.

void BM_ListCreate(benchmark::State& oState)
{
    // The returned model is a temporary, so its release at the end of the statement is part of the
    // measured time.
    Batched(oState, GrowBatch(oState), [&] { return std::make_unique<tOwner>(Size(oState)); },
            [](tOwner& oOwner, std::size_t) { benchmark::DoNotOptimize(oOwner.pItems->Create()); });
}
BENCHMARK(BM_ListCreate)->Apply(GrowingLists);

// Appends items without a name, so no name has to be formatted inside the timed part.
void BM_VectorCreate(benchmark::State& oState)
{
    Batched(oState, GrowBatch(oState), [&] { return std::make_unique<tVectorBaseline>(Size(oState)); },
            [](tVectorBaseline& oBaseline, std::size_t) { oBaseline.Append(xsdtest::Item()); });
}
BENCHMARK(BM_VectorCreate)->Apply(GrowingLists);

void BM_MapCreate(benchmark::State& oState)
{
    const std::size_t nSize = Size(oState);
    // Names continue where the initial items stop, item1000 to item1099 for a list of 1000, so
    // each Append really inserts. Building the named item is inside the timed operation.
    Batched(oState, GrowBatch(oState), [&] { return std::make_unique<tMapBaseline>(nSize); },
            [nSize](tMapBaseline& oBaseline, std::size_t n) { oBaseline.Append(NamedItem(nSize + n)); });
}
BENCHMARK(BM_MapCreate)->Apply(GrowingLists);

void BM_ListAdd(benchmark::State& oState)
{
    // The spare is fetched anew for each Add, so per_op includes GetSpares and Get(0) as well as
    // the Add itself.
    Batched(oState, GrowBatch(oState), [&] { return std::make_unique<tOwner>(Size(oState)); },
            [](tOwner& oOwner, std::size_t)
            { benchmark::DoNotOptimize(oOwner.pItems->Add(oOwner.pModel->GetSpares()->Get(0))); });
}
BENCHMARK(BM_ListAdd)->Apply(GrowingLists);

void BM_VectorAdd(benchmark::State& oState)
{
    // Built once outside the timing; each Append copies it into the sequence.
    const xsdtest::Item oSource = NamedItem(Size(oState));
    Batched(oState, GrowBatch(oState), [&] { return std::make_unique<tVectorBaseline>(Size(oState)); },
            [&oSource](tVectorBaseline& oBaseline, std::size_t) { oBaseline.Append(oSource); });
}
BENCHMARK(BM_VectorAdd)->Apply(GrowingLists);

// Look-ups.

void BM_ListFindByName(benchmark::State& oState)
{
    tOwner oOwner(Size(oState));
    // The last name is the worst case for a linear search: every item before it is compared first.
    const std::string strLast = ItemName(Size(oState) - 1);
    Repeated(oState, oOwner,
             [&strLast](tOwner& o, std::size_t)
             {
                 std::shared_ptr<ITestItemModel> pFound;
                 o.pItems->ForEach(
                     [&](std::shared_ptr<ITestItemModel>& pItem) -> tResult
                     {
                         if (pItem->GetObjectName() == strLast)
                         {
                             pFound = pItem;
                             // A match answers with a code other than ERR_NOERROR. As the match is
                             // the last item, there is nothing behind it to skip, and the time is
                             // that of a full walk.
                             return ERR_END_OF_FILE;
                         }
                         return ERR_NOERROR;
                     });
                 benchmark::DoNotOptimize(pFound);
             });
}
BENCHMARK(BM_ListFindByName)->Apply(ListSizes);

// Linear like the list's search, but it compares the name cached in the entry instead of asking a
// model for it.
void BM_VectorFindByName(benchmark::State& oState)
{
    tVectorBaseline oBaseline(Size(oState));
    const std::string strLast = ItemName(Size(oState) - 1);
    Repeated(oState, oBaseline,
             [&strLast](tVectorBaseline& o, std::size_t)
             {
                 benchmark::DoNotOptimize(std::find_if(o.vecEntries.begin(), o.vecEntries.end(),
                                                       [&](const std::shared_ptr<tEntry>& p)
                                                       { return p->strName == strLast; }));
             });
}
BENCHMARK(BM_VectorFindByName)->Apply(ListSizes);

// The key search needs a logarithmic number of comparisons, so this baseline should grow far more
// slowly than the two linear ones.
void BM_MapFindByName(benchmark::State& oState)
{
    tMapBaseline oBaseline(Size(oState));
    const std::string strLast = ItemName(Size(oState) - 1);
    Repeated(oState, oBaseline,
             [&strLast](tMapBaseline& o, std::size_t) { benchmark::DoNotOptimize(o.mapEntries.find(strLast)); });
}
BENCHMARK(BM_MapFindByName)->Apply(ListSizes);

void BM_ListGet(benchmark::State& oState)
{
    tOwner oOwner(Size(oState));
    const tUInt ui32Size = static_cast<tUInt>(Size(oState));
    Repeated(oState, oOwner,
             [ui32Size](tOwner& o, std::size_t n)
             { benchmark::DoNotOptimize(o.pItems->Get(static_cast<tUInt>(n * 7919u) % ui32Size)); });
}
BENCHMARK(BM_ListGet)->Apply(ListSizes);

void BM_VectorGet(benchmark::State& oState)
{
    tVectorBaseline oBaseline(Size(oState));
    const std::size_t nSize = Size(oState);
    Repeated(oState, oBaseline,
             [nSize](tVectorBaseline& o, std::size_t n)
             {
                 // Copies the shared pointer, so raising and lowering the reference count is part
                 // of the time, as for a pointer handed out by value.
                 std::shared_ptr<tEntry> pEntry = o.vecEntries[(n * 7919u) % nSize];
                 benchmark::DoNotOptimize(pEntry);
             });
}
BENCHMARK(BM_VectorGet)->Apply(ListSizes);

void BM_MapGet(benchmark::State& oState)
{
    tMapBaseline oBaseline(Size(oState));
    const std::size_t nSize = Size(oState);
    // The names are formatted in advance, so the timed part holds only the search and the copy of
    // the pointer.
    std::vector<std::string> vecNames;
    for (std::size_t n = 0; n < nSize; ++n)
    {
        vecNames.push_back(ItemName(n));
    }
    Repeated(oState, oBaseline,
             [&](tMapBaseline& o, std::size_t n)
             {
                 // Dereferencing without a check against end() relies on vecNames and the map
                 // being built from the same numbers 0 to nSize - 1.
                 std::shared_ptr<tEntry> pEntry = o.mapEntries.find(vecNames[(n * 7919u) % nSize])->second;
                 benchmark::DoNotOptimize(pEntry);
             });
}
BENCHMARK(BM_MapGet)->Apply(ListSizes);

// Removal and reordering.

void BM_ListRemoveFirst(benchmark::State& oState)
{
    Batched(oState, RemoveBatch(oState), [&] { return std::make_unique<tOwner>(Size(oState)); },
            [](tOwner& o, std::size_t)
            {
                // Fetched for each operation, because the previous first model has just been
                // removed; the Get is timed too.
                std::shared_ptr<ITestItemModel> pFirst = o.pItems->Get(0);
                benchmark::DoNotOptimize(o.pItems->Remove(pFirst));
            });
}
BENCHMARK(BM_ListRemoveFirst)->Apply(ShrinkingLists);

void BM_ListRemoveLast(benchmark::State& oState)
{
    Batched(oState, RemoveBatch(oState), [&] { return std::make_unique<tOwner>(Size(oState)); },
            [](tOwner& o, std::size_t)
            {
                // Count() - 1 would wrap on an empty list; RemoveBatch leaves at least half of the
                // models, so the count stays positive.
                std::shared_ptr<ITestItemModel> pLast = o.pItems->Get(o.pItems->Count() - 1);
                benchmark::DoNotOptimize(o.pItems->Remove(pLast));
            });
}
BENCHMARK(BM_ListRemoveLast)->Apply(ShrinkingLists);

void BM_VectorRemoveFirst(benchmark::State& oState)
{
    Batched(oState, RemoveBatch(oState), [&] { return std::make_unique<tVectorBaseline>(Size(oState)); },
            [](tVectorBaseline& o, std::size_t) { o.Erase(0); });
}
BENCHMARK(BM_VectorRemoveFirst)->Apply(ShrinkingLists);

void BM_VectorRemoveLast(benchmark::State& oState)
{
    // Nothing follows the last entry, so no pointer has to be moved, unlike in
    // BM_VectorRemoveFirst.
    Batched(oState, RemoveBatch(oState), [&] { return std::make_unique<tVectorBaseline>(Size(oState)); },
            [](tVectorBaseline& o, std::size_t) { o.Erase(o.vecEntries.size() - 1); });
}
BENCHMARK(BM_VectorRemoveLast)->Apply(ShrinkingLists);

void BM_MapRemoveFirst(benchmark::State& oState)
{
    // "First" means the smallest name in text order: after "item0" and "item1" comes "item10".
    // Just the map is timed; oItems is left as it is.
    Batched(oState, RemoveBatch(oState), [&] { return std::make_unique<tMapBaseline>(Size(oState)); },
            [](tMapBaseline& o, std::size_t) { o.mapEntries.erase(o.mapEntries.begin()); });
}
BENCHMARK(BM_MapRemoveFirst)->Apply(ShrinkingLists);

/// Ten names spread over the list.
std::unordered_set<std::string> TenNames(std::size_t nSize)
{
    std::unordered_set<std::string> setNames;
    for (std::size_t n = 0; n < 10; ++n)
    {
        // One name from the middle of each tenth: for 1000 items 50, 150, up to 950; for 100 items
        // 5, 15, up to 95. All are distinct and below nSize, so exactly ten items match.
        setNames.insert(ItemName(n * nSize / 10 + nSize / 20));
    }
    return setNames;
}

void BM_ListRemoveTenByPredicate(benchmark::State& oState)
{
    const std::unordered_set<std::string> setNames = TenNames(Size(oState));
    // A batch of one, because the call removes all ten matches at once and a second would find
    // none. per_op is therefore the whole removal, not the cost per model.
    Batched(oState, 1, [&] { return std::make_unique<tOwner>(Size(oState)); },
            [&setNames](tOwner& o, std::size_t)
            {
                benchmark::DoNotOptimize(o.pItems->Remove(
                    [&](std::shared_ptr<ITestItemModel>& p) { return setNames.count(p->GetObjectName()) != 0; }));
            });
}
BENCHMARK(BM_ListRemoveTenByPredicate)->Apply(ShrinkingLists);

void BM_VectorRemoveTenByPredicate(benchmark::State& oState)
{
    const std::unordered_set<std::string> setNames = TenNames(Size(oState));
    Batched(oState, 1, [&] { return std::make_unique<tVectorBaseline>(Size(oState)); },
            [&setNames](tVectorBaseline& o, std::size_t)
            {
                // One pass over both, keeping what the predicate refuses.
                std::size_t nKept = 0;
                auto& oSequence = o.oItems.item();
                for (std::size_t n = 0; n < o.vecEntries.size(); ++n)
                {
                    if (setNames.count(o.vecEntries[n]->strName) == 0)
                    {
                        // Moves each kept entry down over the gaps, preserving their order. With
                        // matches at 5 and 15, entry 6 goes to slot 5 and entry 16 to slot 14. Up
                        // to the first match both indexes are equal and the swap changes nothing.
                        std::swap(o.vecEntries[nKept], o.vecEntries[n]);
                        ++nKept;
                    }
                }
                // Runs from the back, so an erase shifts only elements that were already examined.
                // The decrement inside the condition lets the unsigned index reach 0 without
                // wrapping in the body.
                for (std::size_t n = oSequence.size(); n-- > 0;)
                {
                    if (setNames.count(oSequence[n].name().get()) != 0)
                    {
                        oSequence.erase(oSequence.begin() + static_cast<std::ptrdiff_t>(n));
                    }
                }
                // The entries past nKept are the matches collected by the swaps. Their elements
                // are already erased, so their pElement must not be used any more.
                o.vecEntries.resize(nKept);
            });
}
BENCHMARK(BM_VectorRemoveTenByPredicate)->Apply(ShrinkingLists);

void BM_MapRemoveTen(benchmark::State& oState)
{
    const std::unordered_set<std::string> setNames = TenNames(Size(oState));
    Batched(oState, 1, [&] { return std::make_unique<tMapBaseline>(Size(oState)); },
            [&setNames](tMapBaseline& o, std::size_t)
            {
                // Ten keyed searches; the other entries are not visited one by one as in the two
                // predicate cases.
                for (const std::string& strName : setNames)
                {
                    o.mapEntries.erase(strName);
                }
            });
}
BENCHMARK(BM_MapRemoveTen)->Apply(ShrinkingLists);

void BM_ListSwap(benchmark::State& oState)
{
    tOwner oOwner(Size(oState));
    Repeated(oState, oOwner,
             [](tOwner& o, std::size_t)
             { o.pItems->Swap(o.pItems->Get(0), o.pItems->Get(o.pItems->Count() - 1)); });
}
BENCHMARK(BM_ListSwap)->Apply(ListSizes);

void BM_VectorSwap(benchmark::State& oState)
{
    tVectorBaseline oBaseline(Size(oState));
    Repeated(oState, oBaseline,
             [](tVectorBaseline& o, std::size_t)
             {
                 std::swap(o.vecEntries.front(), o.vecEntries.back());
                 // The sequence is swapped as well as the vector, which keeps entry n beside
                 // element n. The wrapper is constructed within the timed operation.
                 ant::cSequenceCollection<xsdtest::Item, test::tItemSequence> oSequence(&o.oItems.item());
                 oSequence.Swap(0, oSequence.Count() - 1);
             });
}
BENCHMARK(BM_VectorSwap)->Apply(ListSizes);

// The in-memory lists.

struct tEntries
{
    explicit tEntries(std::size_t nSize) : oOwner(nSize)
    {
        for (tUInt n = 0; n < nSize; ++n)
        {
            vecModels.push_back(oOwner.pItems->Get(n));
        }
    }

    // Declared before vecModels, so it is destroyed after it: the collected models are let go
    // while their owner still exists. vecModels holds strong references, which keeps the weak
    // references taken by the benchmarks from expiring.
    tOwner oOwner;
    std::vector<std::shared_ptr<ITestItemModel>> vecModels;
};

// Returns one shared set of models per size, built on the first request and kept until the program
// ends. The benchmarks call it before their timed loop, so the build is not measured. The map has
// no lock, so the callers must stay on one thread.
const tEntries& Entries(std::size_t nSize)
{
    static std::map<std::size_t, std::unique_ptr<tEntries>> s_mapEntries;
    // operator[] inserts a null pointer for a size not seen before, and the reference lets the
    // assignment below fill that slot directly.
    std::unique_ptr<tEntries>& pEntries = s_mapEntries[nSize];
    if (!pEntries)
    {
        pEntries = std::make_unique<tEntries>(nSize);
    }
    return *pEntries;
}

void BM_ModelListAdd(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    // Starts with an empty list and uses the size as the batch, so per_op is the average over
    // growing from nothing to n models.
    Batched(oState, Size(oState), [] { return std::make_unique<ant::cModelPropertyList<ITestItemModel>>(); },
            [&](ant::cModelPropertyList<ITestItemModel>& oList, std::size_t n) { oList.Add(oEntries.vecModels[n]); });
}
BENCHMARK(BM_ModelListAdd)->Apply(ShrinkingLists);

void BM_VectorOfSharedAdd(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    Batched(oState, Size(oState), [] { return std::make_unique<std::vector<std::shared_ptr<ITestItemModel>>>(); },
            [&](std::vector<std::shared_ptr<ITestItemModel>>& vecList, std::size_t n)
            { vecList.push_back(oEntries.vecModels[n]); });
}
BENCHMARK(BM_VectorOfSharedAdd)->Apply(ShrinkingLists);

/// Filling a reference list: every Add first forgets expired references, so
/// filling n costs n * n / 2 checks.
void BM_RefListFill(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    Batched(oState, Size(oState),
            [] { return std::make_unique<cRefModelPropertyList<ITestItemModel>>("references", nullptr); },
            [&](cRefModelPropertyList<ITestItemModel>& oList, std::size_t n) { oList.Add(oEntries.vecModels[n]); });
}
// One iteration only, because the cost is quadratic: by the formula above, 10000 models take 50
// million checks and 100000 take 5 billion.
BENCHMARK(BM_RefListFill)->Apply(ListSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Stores weak references without looking for expired ones, so the difference to BM_RefListFill
// shows what that check costs.
void BM_VectorOfWeakAdd(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    Batched(oState, Size(oState), [] { return std::make_unique<std::vector<std::weak_ptr<ITestItemModel>>>(); },
            [&](std::vector<std::weak_ptr<ITestItemModel>>& vecList, std::size_t n)
            { vecList.push_back(oEntries.vecModels[n]); });
}
BENCHMARK(BM_VectorOfWeakAdd)->Apply(ShrinkingLists);

// Takes over the list, adds every model in order and gives it back, so it can be used directly
// inside an fnMake.
template <typename TList>
std::unique_ptr<TList> Filled(std::unique_ptr<TList> pList, const tEntries& oEntries)
{
    for (const std::shared_ptr<ITestItemModel>& pModel : oEntries.vecModels)
    {
        pList->Add(pModel);
    }
    return pList;
}

void BM_ModelListClear(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    // Filling happens in the untimed part. Clear does not destroy the models, since Entries still
    // holds them; the time is that of letting go of n references.
    Batched(oState, 1,
            [&] { return Filled(std::make_unique<ant::cModelPropertyList<ITestItemModel>>(), oEntries); },
            [](ant::cModelPropertyList<ITestItemModel>& oList, std::size_t) { oList.Clear(); });
}
BENCHMARK(BM_ModelListClear)->Apply(ShrinkingLists);

void BM_VectorOfSharedClear(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    // Copying the whole vector raises every reference count at once; clear lowers them again
    // without reaching zero.
    Batched(oState, 1,
            [&] { return std::make_unique<std::vector<std::shared_ptr<ITestItemModel>>>(oEntries.vecModels); },
            [](std::vector<std::shared_ptr<ITestItemModel>>& vecList, std::size_t) { vecList.clear(); });
}
BENCHMARK(BM_VectorOfSharedClear)->Apply(ShrinkingLists);

void BM_MapClear(benchmark::State& oState)
{
    // Unlike the two cases above, the map holds the only reference to its entries, so clear also
    // destroys n tEntry objects along with the nodes.
    Batched(oState, 1, [&] { return std::make_unique<tMapBaseline>(Size(oState)); },
            [](tMapBaseline& o, std::size_t) { o.mapEntries.clear(); });
}
BENCHMARK(BM_MapClear)->Apply(ShrinkingLists);

/// Filling a reference list again after Clear, as a watcher's rebuild does;
/// "allocs_per_add" counts the heap allocations of the refill.
void BM_RefListRefillAfterClear(benchmark::State& oState)
{
    const tEntries& oEntries = Entries(Size(oState));
    std::size_t nAllocations = 0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        auto pList = Filled(std::make_unique<cRefModelPropertyList<ITestItemModel>>("references", nullptr), oEntries);
        // Filling and clearing first, with the clock stopped, means the timed loop starts from a
        // list that has already held n references and not from a new one.
        pList->Clear();
        // Read after the preparation, so the allocations of the first fill are left out.
        const std::size_t nBefore = g_nAllocations;
        oState.ResumeTiming();
        for (const std::shared_ptr<ITestItemModel>& pModel : oEntries.vecModels)
        {
            pList->Add(pModel);
        }
        oState.PauseTiming();
        // Added up before the list is released, so the sum covers the Add loops alone.
        nAllocations += g_nAllocations - nBefore;
        pList.reset();
        oState.ResumeTiming();
    }
    // The divisor for both counters: with 100 models and 20 iterations it is 2000, so 1000
    // allocations would show as 0.5 per Add.
    const double dAdds = static_cast<double>(oState.iterations()) * static_cast<double>(oEntries.vecModels.size());
    oState.counters["per_op"] =
        benchmark::Counter(dAdds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_add"] = static_cast<double>(nAllocations) / dAdds;
}
BENCHMARK(BM_RefListRefillAfterClear)->Arg(10)->Arg(100)->Arg(1000)->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace

// Counted for the cases that report their allocations; single-threaded.
// Out of line, so that no caller sees new and free meet.
__attribute__((noinline)) void* operator new(std::size_t szSize)
{
    ++g_nAllocations;
    // Zero bytes are requested as one, because malloc(0) may return null and would then be taken
    // for exhausted memory.
    if (void* pMemory = std::malloc(szSize == 0 ? 1 : szSize))
    {
        return pMemory;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}

// The size is ignored, as free does not need it; the sized form exists so that both kinds of
// delete match the malloc above.
__attribute__((noinline)) void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}

BENCHMARK_MAIN();
