// The sample readers and writers behind the journal pins of the stand-ins:
// one reader per input pin, one writer per output pin. They leave their
// pins when they go, so the pins live on wherever a connection holds them.
//
//     cPinStreamers oStreamers;
//     oStreamers.AddReader(pInPin);
//     oStreamers.AddWriter("out", pOutPin);
//     oStreamers.Transmit("out", pSample);
//     auto vecSamples = oStreamers.ReadAll();   // what the readers hold
#ifndef VEXOSTREAMING3_TEST_SUPPORT_PIN_STREAMERS_H
#define VEXOSTREAMING3_TEST_SUPPORT_PIN_STREAMERS_H

#include "journal_pins.h"

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplewriter.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

class cPinStreamers
{
public:
    typedef vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> tSamplePtr;

    cPinStreamers() = default;
    cPinStreamers(const cPinStreamers&) = delete;
    cPinStreamers& operator=(const cPinStreamers&) = delete;

    ~cPinStreamers()
    {
        for (auto& pReader : m_vecReaders)
        {
            pReader->ResetPin();
        }
        for (auto& oWriter : m_mapWriters)
        {
            oWriter.second->ResetPin();
        }
    }

    void AddReader(const vexo::dava::ant::object_ptr<cJournalInPin>& pPin)
    {
        m_vecReaders.push_back(std::make_unique<vexo::streaming::ant::sample_reader<>>());
        m_vecReaders.back()->ResetPin(
            vexo::dava::ant::object_ptr<vexo::streaming::ant::cInPin>(pPin));
    }

    void AddWriter(const std::string& strPin,
                   const vexo::dava::ant::object_ptr<cJournalOutPin>& pPin)
    {
        auto& pWriter = m_mapWriters[strPin];
        pWriter = std::make_unique<vexo::streaming::ant::cSampleWriter>();
        pWriter->ResetPin(vexo::dava::ant::object_ptr<vexo::streaming::ant::cOutPin>(pPin));
    }

    /// Writes @p pSample through the writer of the output pin @p strPin;
    /// ERR_NOT_FOUND without one.
    tResult Transmit(const std::string& strPin, const tSamplePtr& pSample)
    {
        const auto itWriter = m_mapWriters.find(strPin);
        if (itWriter == m_mapWriters.end())
        {
            return ERR_NOT_FOUND;
        }
        return itWriter->second->Transmit(pSample);
    }

    /// Writes @p pSample through every writer.
    void TransmitToAll(const tSamplePtr& pSample)
    {
        for (auto& oWriter : m_mapWriters)
        {
            oWriter.second->Transmit(pSample);
        }
    }

    /// What the readers hold, reader by reader, in the order read.
    std::vector<tSamplePtr> ReadAll()
    {
        std::vector<tSamplePtr> vecRead;
        for (auto& pReader : m_vecReaders)
        {
            tSamplePtr pSample;
            while (pReader->GetNextSample(pSample).IsOk())
            {
                vecRead.push_back(pSample);
            }
        }
        return vecRead;
    }

private:
    std::vector<std::unique_ptr<vexo::streaming::ant::sample_reader<>>> m_vecReaders;
    std::map<std::string, std::unique_ptr<vexo::streaming::ant::cSampleWriter>> m_mapWriters;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_PIN_STREAMERS_H
