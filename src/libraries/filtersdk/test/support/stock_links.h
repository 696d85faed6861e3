// Pins joined over stock sample streams with their trigger pipes wired, as
// a graph joins them, and taken down again as a graph would, since a stream
// and its pins hold each other:
//
//     cLinks oLinks;
//     oLinks.Link(pWriterPin, pReaderPin);   // one cFactorySampleStream between
#ifndef VEXOFILTERSDK_TEST_SUPPORT_STOCK_LINKS_H
#define VEXOFILTERSDK_TEST_SUPPORT_STOCK_LINKS_H

#include "support/result_code.h"

#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/testing/connect_pins.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vexo_filtersdk_test
{

class cLinks
{
public:
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;
    typedef vexo::streaming::ant::ITriggerPipeItem ITriggerPipeItem;

    ~cLinks()
    {
        for (const tLink& sLink : m_vecLinks)
        {
            sLink.pStream->UnregisterSubItem(object_ptr<ITriggerPipeItem>(sLink.pIn));
            sLink.pOut->UnregisterSubItem(object_ptr<ITriggerPipeItem>(sLink.pStream));
            sLink.pOut->Disconnect();
            sLink.pIn->Disconnect();
        }
    }

    void Link(const object_ptr<vexo::streaming::ant::IPin>& pOut,
              const object_ptr<vexo::streaming::ant::IPin>& pIn)
    {
        tLink sLink{object_ptr<vexo::streaming::ant::IOutPin>(pOut),
                    vexo::dava::ant::make_object_ptr<vexo::stock_core_objects::cFactorySampleStream>(),
                    object_ptr<vexo::streaming::ant::IInPin>(pIn)};
        const object_ptr<vexo::streaming::ant::ISampleStream> pStream(sLink.pStream);
        ASSERT_EQ(vexo_streaming_test::code(ERR_NOERROR),
                  vexo_streaming_test::code(
                      vexo::streaming::testing::connect_pin(sLink.pIn, pStream, true)));
        ASSERT_EQ(vexo_streaming_test::code(ERR_NOERROR),
                  vexo_streaming_test::code(
                      vexo::streaming::testing::connect_pin(sLink.pOut, pStream, true)));
        m_vecLinks.push_back(sLink);
    }

    /// The stream of the link made @p nIndex-th.
    const object_ptr<vexo::stock_core_objects::cFactorySampleStream>& Stream(std::size_t nIndex) const
    {
        return m_vecLinks.at(nIndex).pStream;
    }

private:
    struct tLink
    {
        object_ptr<vexo::streaming::ant::IOutPin> pOut;
        object_ptr<vexo::stock_core_objects::cFactorySampleStream> pStream;
        object_ptr<vexo::streaming::ant::IInPin> pIn;
    };
    std::vector<tLink> m_vecLinks;
};

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_STOCK_LINKS_H
