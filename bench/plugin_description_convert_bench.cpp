// The description converter: Convert of one filter with P properties (10,
// 100, 1,000, on three levels, each leaf with a value list of 8 entries)
// and N input pins, runners, binding servers and item descriptions (10,
// 100, 1,000; every item description names a runner, so each is looked up
// past all pins and binding objects). The element goes into a new empty
// description each time.
//
// Baseline in the same run: the same IProperties::Get walk and the same
// enumeration of pins, binding objects, runners and item descriptions into
// plain std::vectors of structs, with the same linear name look-up, without
// models. Item matching is linear per item: compare Convert at N 1,000 and
// 10 for the growth.
//
// Counter us_per_item: time per property plus pin, runner, binding object
// and item description.
#include <vexoplugindescription.h>

#include <vexoxmlbinding.h>

#include <vexofiltersdk/filter_versions.h>
#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/graph_element_description.h>
#include <vexostockcoreobjects/stock_filter_reader.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_util::cString;

// Only the presence of the variable counts, so VEXO_BENCH_SMOKE=0 or an empty value also selects
// the small run.
bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

/// P properties, N of each item kind.
class cBenchFilter : public vexo::filter::flash::cFilter
{
public:
    // Builds everything once, outside the timed loops; both benchmarks then read the same kind of
    // filter, so a change here shifts Convert and PlainWalk together.
    cBenchFilter(int nProperties, int nItems)
    {
        SetName("bench");
        object_ptr<vexo::base::ant::IProperties> pProperties;
        // Called through IConfiguration so that the interface's own GetProperties is the one
        // looked up.
        static_cast<vexo::base::ant::IConfiguration&>(*this).GetProperties(pProperties);
        for (int nIndex = 0; nIndex < nProperties; ++nIndex)
        {
            // The last two digits choose the branch and the full index names the leaf, so no two
            // leaves collide: index 123 gives a3/b2/p123. From P = 100 on all 100 a/b branches are
            // in use, with one leaf each at 100 and ten each at 1,000.
            const std::string strLeaf = "a" + std::to_string(nIndex % 10) + "/b" +
                                        std::to_string((nIndex / 10) % 10) + "/p" +
                                        std::to_string(nIndex);
            vexo::base::elasto::create_property_tree(*pProperties, strLeaf.c_str());
            vexo::base::catwo::set_property_by_path<tInt32>(*pProperties, strLeaf.c_str(), nIndex);
            // The count must match the loop below. Readers fetch it first and then ask for the
            // indexes 0 to count - 1, so entries beyond it would go unseen.
            vexo::base::catwo::set_property_by_path<tUInt32>(
                *pProperties, (strLeaf + "/#__value_list_count").c_str(), 8);
            for (int nEntry = 0; nEntry < 8; ++nEntry)
            {
                vexo::base::catwo::set_property_by_path<cString>(
                    *pProperties,
                    (strLeaf + "/#__value_list_name_" + std::to_string(nEntry)).c_str(),
                    cString(("entry" + std::to_string(nEntry)).c_str()));
                vexo::base::catwo::set_property_by_path<tInt32>(
                    *pProperties,
                    (strLeaf + "/#__value_list_value_" + std::to_string(nEntry)).c_str(), nEntry);
            }
        }
        // One binding type is shared by all the binding servers made below.
        const object_ptr<const vexo::streaming::ant::IBindingType> pType(
            make_object_ptr<vexo::streaming::ant::cBindingType>("bench.iid", "bench_proxy.cid"));
        // The prefixes in, run and srv keep the names of the three kinds apart. A runner's name
        // therefore matches no pin or binding server made here, and its look-up has to pass all of
        // them: at N = 1,000 that is 2,000 misses before the runners are reached.
        for (int nIndex = 0; nIndex < nItems; ++nIndex)
        {
            const std::string strIndex = std::to_string(nIndex);
            CreateInputPin<vexo::stock_core_objects::tStockFilterReader>(("in" + strIndex).c_str(),
                                                                         nullptr, false, false);
            CreateRunner(("run" + strIndex).c_str(), cTimerTriggerHint(tNanoSeconds(1000000)),
                         false);
            RegisterBindingObject(object_ptr<vexo::streaming::ant::IBindingServer>(
                make_object_ptr<vexo::streaming::ant::cBindingServer>(
                    ("srv" + strIndex).c_str(), pType, object_ptr<IObject>())));
            // The name must equal that of the runner created above, because descriptions are
            // matched to items by name alone.
            vexo::streaming::hollow::set_description(*this, ("run" + strIndex).c_str(),
                                                     "A runner.");
        }
    }
    // The shutdown happens here because the cFilter part is still whole at this point; it is
    // destroyed right after this body.
    ~cBenchFilter() override { SetState(tFilterState::State_Shutdown); }
};

// One property that has a value. The name is the full path from the root, such as a3/b2/p123, and
// type and value are held as text.
struct tPropertyRecord
{
    std::string strName;
    std::string strType;
    std::string strValue;
    // Pairs of entry name and entry value, in index order; empty when the property has no
    // sub-properties or no list count.
    std::vector<std::pair<std::string, std::string>> vecList;
};

// A pin, binding object or runner. The description stays empty until cItemVisitor finds one for
// the name.
struct tItemRecord
{
    std::string strName;
    std::string strDescription;
};

/// The baseline's walk: the same visits as the converter's, into records.
class cRecordingVisitor : public vexo::base::ant::cPropertiesHelper
{
public:
    // The prefix is empty at the root and otherwise ends in a slash, since it is put directly in
    // front of each name. The record vector belongs to the caller and must outlive the visitor.
    cRecordingVisitor(std::vector<tPropertyRecord>& vecRecords, std::string strPrefix)
        : m_vecRecords(vecRecords), m_strPrefix(std::move(strPrefix))
    {
    }

    // Called back by IProperties::Get for each property of one level. It records the property if
    // it has a value and then descends with a nested visitor, so a parent's record comes before
    // those of its children.
    tResult SetProperty(const vexo::base::ant::IProperty& oProperty) override
    {
        cString strName;
        oProperty.GetName(vexo::base::ant::vexo_string<cString>(&strName));
        // Names starting with #__ are metadata, not properties of their own. Value lists are read
        // from the property that owns them, and the item descriptions are read separately in
        // record().
        if (strName.StartsWith(cString("#__")))
        {
            return ERR_NOERROR;
        }
        const std::string strFull = m_strPrefix + strName.GetPtr();
        object_ptr<const vexo::base::ant::IProperties> pSub;
        // Worked out before the value is looked at, as both the value list and the descent below
        // depend on it.
        const bool bSub = oProperty.HasProperties() && oProperty.GetProperties(pSub).IsOk() && pSub;
        // A property without a value gets no record, but its children are still visited further
        // down.
        if (const auto* pValue = oProperty.GetValue())
        {
            tPropertyRecord sRecord;
            sRecord.strName = strFull;
            cString strType;
            cString strText;
            pValue->GetType(vexo::base::ant::vexo_string<cString>(&strType));
            pValue->ToString(vexo::base::ant::vexo_string<cString>(&strText));
            sRecord.strType = strType.GetPtr();
            sRecord.strValue = strText.GetPtr();
            if (bSub)
            {
                // The default of 0 makes the loop a no-op for properties without a value list.
                const tUInt32 nCount =
                    vexo::base::ant::get_property<tUInt32>(*pSub, "#__value_list_count", 0);
                for (tUInt32 nIndex = 0; nIndex < nCount; ++nIndex)
                {
                    sRecord.vecList.emplace_back(
                        vexo::base::ant::get_property<cString>(
                            *pSub, cString::Format("#__value_list_name_%u", nIndex).GetPtr(),
                            cString())
                            .GetPtr(),
                        vexo::base::ant::get_property<cString>(
                            *pSub, cString::Format("#__value_list_value_%u", nIndex).GetPtr(),
                            cString())
                            .GetPtr());
                }
            }
            m_vecRecords.push_back(std::move(sRecord));
        }
        if (bSub)
        {
            // The nested visitor appends to the same vector: below a3/ the property b2 passes on
            // a3/b2/, which makes p123 into a3/b2/p123. For a leaf this walk meets its 17 metadata
            // entries (one count, eight names, eight values) and skips them all.
            cRecordingVisitor oNested(m_vecRecords, strFull + "/");
            pSub->Get(oNested);
        }
        return ERR_NOERROR;
    }

private:
    std::vector<tPropertyRecord>& m_vecRecords;
    std::string m_strPrefix;
};

template <typename T>
std::string name_of(const T& oObject)
{
    cString strName;
    oObject.GetName(vexo::base::ant::vexo_string<cString>(&strName));
    return strName.GetPtr();
}

// A linear search on purpose of the comparison; the first of several equal names wins, and null
// means no match. The pointer leads into the vector and is valid until that vector grows.
tItemRecord* find_record(std::vector<tItemRecord>& vecRecords, const std::string& strName)
{
    for (auto& sRecord : vecRecords)
    {
        if (sRecord.strName == strName)
        {
            return &sRecord;
        }
    }
    return nullptr;
}

// Copies item descriptions into records collected earlier. The lists are searched in the order
// given, so that order decides both the cost and which item wins when two kinds share a name.
class cItemVisitor : public vexo::base::ant::cPropertiesHelper
{
public:
    explicit cItemVisitor(std::vector<std::vector<tItemRecord>*> vecLists)
        : m_vecLists(std::move(vecLists))
    {
    }

    tResult SetProperty(const vexo::base::ant::IProperty& oItem) override
    {
        const std::string strName = name_of(oItem);
        object_ptr<const vexo::base::ant::IProperties> pSub;
        // Entries without sub-properties or without a description are passed over, leaving the
        // record's text empty.
        if (oItem.GetProperties(pSub).IsFailed() || !pSub || !pSub->Exists("#__description"))
        {
            return ERR_NOERROR;
        }
        const std::string strText =
            vexo::base::ant::get_property<cString>(*pSub, "#__description", cString()).GetPtr();
        for (auto* pList : m_vecLists)
        {
            if (tItemRecord* pRecord = find_record(*pList, strName))
            {
                pRecord->strDescription = strText;
                // Stops at the first list with a match; a name found in no list is dropped without
                // an error.
                break;
            }
        }
        return ERR_NOERROR;
    }

private:
    // Not owned: the vectors must outlive the visitor.
    std::vector<std::vector<tItemRecord>*> m_vecLists;
};

struct tRecords
{
    std::vector<tPropertyRecord> vecProperties;
    std::vector<tItemRecord> vecPins;
    std::vector<tItemRecord> vecBindings;
    std::vector<tItemRecord> vecRunners;
};

// Runs the whole baseline on one filter. The pins, binding objects and runners must all be listed
// before the item descriptions are visited, because the visitor fills in existing records and adds
// none.
tRecords record(cBenchFilter& oFilter)
{
    tRecords sRecords;
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    static_cast<const vexo::base::ant::IConfiguration&>(oFilter).GetProperties(pProperties);
    cRecordingVisitor oVisitor(sRecords.vecProperties, "");
    pProperties->Get(oVisitor);

    vexo::dava::ant::object_enum<vexo::streaming::ant::IPin> lstPins;
    static_cast<const vexo::streaming::ant::IDataBinding&>(oFilter).GetPins(lstPins);
    for (const auto& pPin : lstPins)
    {
        sRecords.vecPins.push_back({name_of(*pPin), ""});
    }
    vexo::dava::ant::object_enum<const vexo::streaming::ant::IBindingObject> lstBindings;
    static_cast<const vexo::streaming::ant::IInterfaceBinding&>(oFilter).GetBindingObjects(
        lstBindings);
    for (const auto& pBinding : lstBindings)
    {
        sRecords.vecBindings.push_back({name_of(*pBinding), ""});
    }
    vexo::dava::ant::object_enum<vexo::streaming::ant::IRunner> lstRunners;
    static_cast<const vexo::streaming::ant::IRuntimeBehaviour&>(oFilter).GetRunners(lstRunners);
    for (const auto& pRunner : lstRunners)
    {
        sRecords.vecRunners.push_back({name_of(*pRunner), ""});
    }
    const cString strEmpty;
    vexo::base::ant::cAnonymousProperty oItems(strEmpty, strEmpty, strEmpty);
    // A filter without item descriptions fails this look-up and simply keeps its empty texts.
    if (vexo::base::hollow::get_property_object_by_path(*pProperties, "#__item_descriptions",
                                                        oItems)
            .IsOk())
    {
        object_ptr<const vexo::base::ant::IProperties> pItems;
        static_cast<const vexo::base::ant::IProperty&>(oItems).GetProperties(pItems);
        // Runners come last, so each runner's name is first compared with every pin and binding
        // object.
        cItemVisitor oItemVisitor({&sRecords.vecPins, &sRecords.vecBindings, &sRecords.vecRunners});
        pItems->Get(oItemVisitor);
    }
    return sRecords;
}

void PerItem(benchmark::State& oState)
{
    // N counts four times, for pins, runners, binding servers and item descriptions: P 1,000 with
    // N 1,000 makes 5,000 items.
    const double dItems = static_cast<double>(oState.range(0) + 4 * oState.range(1));
    // The rate is millions of items per second over all iterations, and inverting it gives
    // microseconds per item. With 5,000 items and 10 ms per iteration, 0.005 / 0.01 s is 0.5,
    // inverted 2 us.
    oState.counters["us_per_item"] = benchmark::Counter(
        dItems * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    oState.SetLabel("P " + std::to_string(oState.range(0)) + ", N " +
                    std::to_string(oState.range(1)));
}

void Convert(benchmark::State& oState)
{
    // Done before the first repository is created, and outside the timed loop.
    vexo::model::ant::InitializeXmlPlatform();
    auto pFilter = make_object_ptr<cBenchFilter>(static_cast<int>(oState.range(0)),
                                                 static_cast<int>(oState.range(1)));
    const vexo::dava::ant::cClassInfo oInfo("bench_filter.cid", "Bench Filter", nullptr, 0, nullptr,
                                            0);
    const vexo::plugindescription::devil::cPluginDescriptionConverter oConverter;
    const object_ptr<IObject> pObject(pFilter);
    for (auto _ : oState)
    {
        // Creating and clearing the repository is kept out of the measured time, and every
        // iteration starts from a fresh model, so descriptions do not pile up from one Convert to
        // the next.
        oState.PauseTiming();
        auto pRepository = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
        pRepository->Clear();
        const auto pRoot = std::dynamic_pointer_cast<vexo::model::IPlugindescriptionModel>(
            pRepository->GetModel());
        oState.ResumeTiming();
        const tResult oResult = oConverter.Convert(pObject, oInfo, pRoot);
        if (oResult.IsFailed())
        {
            oState.SkipWithError("Convert failed");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(pRoot->GetFilterDescriptions()->Count());
        oState.PauseTiming();
        pRepository.reset();
        oState.ResumeTiming();
    }
    PerItem(oState);
}

void PlainWalk(benchmark::State& oState)
{
    auto pFilter = make_object_ptr<cBenchFilter>(static_cast<int>(oState.range(0)),
                                                 static_cast<int>(oState.range(1)));
    for (auto _ : oState)
    {
        // The records are built and freed inside the timed iteration, so the baseline includes its
        // own allocations.
        tRecords sRecords = record(*pFilter);
        benchmark::DoNotOptimize(sRecords.vecProperties.size() + sRecords.vecRunners.size());
    }
    PerItem(oState);
}

// Arguments are P first, then N, as range(0) and range(1) are read elsewhere. The full run has six
// pairs: P grows at N = 10, N grows at P = 10, and one pair has both at 1,000.
void Sizes(benchmark::internal::Benchmark* pBenchmark)
{
    if (Smoke())
    {
        pBenchmark->Args({10, 10});
        return;
    }
    for (const int nProperties : {10, 100, 1000})
    {
        pBenchmark->Args({nProperties, 10});
    }
    // Starts at 100 because the pair 10, 10 is already registered by the loop above.
    for (const int nItems : {100, 1000})
    {
        pBenchmark->Args({10, nItems});
    }
    pBenchmark->Args({1000, 1000});
}

// The unit affects the time columns; us_per_item is computed from seconds and stays in
// microseconds.
BENCHMARK(Convert)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWalk)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
