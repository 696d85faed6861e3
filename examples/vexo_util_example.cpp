// Small tour of the utility library: results, strings, variants with their
// byte form, a lock-free queue between threads, unique identifiers and the
// log line.
#include <vexo_util.h>

#include <cstdio>
#include <thread>
#include <vector>

using namespace vexo_util;

static tResult ParsePort(const cString& strText, tUInt32& nPort)
{
    if (!strText.IsInteger())
    {
        return tResult(ERR_INVALID_ARG, "not a number", __LINE__, __FILE__, __func__);
    }
    nPort = strText.AsUInt32();
    return ERR_NOERROR;
}

int main()
{
    tUInt32 nPort = 0;
    tResult nResult = ParsePort("80x", nPort);
    std::printf("%s\n", to_string(nResult, eResultFormatFlags::RFF_DisableNone, nullptr).GetPtr());

    cString strList = "alpha, beta, gamma";
    cStringList lstItems;
    strList.Split(lstItems, ',');
    for (tSize nItem = 0; nItem < lstItems.GetItemCount(); ++nItem)
    {
        cString strItem = lstItems.Get(nItem, cString::Empty);
        strItem.Trim();
        std::printf("item %zu: %s\n", nItem, strItem.GetPtr());
    }

    cVariant oValue(tInt32(4711));
    tUInt8 aBytes[64] = {};
    tSize nSize = 0;
    cVariant::Serialize(oValue, aBytes, sizeof(aBytes), &nSize);
    std::printf("variant %s takes %zu bytes in its byte form\n", oValue.AsString().GetPtr(), nSize);

    // Four producers, one consumer.
    lock_free_queue<tInt64> oQueue(0, true);
    std::vector<std::thread> oProducers;
    for (int nThread = 0; nThread < 4; ++nThread)
    {
        oProducers.emplace_back([&oQueue, nThread] {
            for (tInt64 nItem = 1; nItem <= 1000; ++nItem)
            {
                oQueue.Push(nThread * 1000 + nItem);
            }
        });
    }
    for (auto& oThread : oProducers)
    {
        oThread.join();
    }
    tInt64 nSum = 0, nItem = 0;
    while (oQueue.Pop(&nItem) == ERR_NOERROR)
    {
        nSum += nItem;
    }
    std::printf("queue delivered a sum of %lld\n", static_cast<long long>(nSum));

    cString strGUID;
    if (cGUID::GenerateGUID(strGUID) == ERR_NOERROR)
    {
        std::printf("new identifier %s\n", strGUID.GetPtr());
    }

    log::add_entry(log::Info, "example finished", __FILE__);
    return 0;
}
