// Joins pins to sample streams, or two pins over one stream. With bSync the
// trigger pipe is wired as well, so that a trigger travels on the same
// thread from the output pin to the stream and from the stream to the input
// pin:
//
//     connect_pins(pOutPin, pInPin, true);
//     pOutPin->Run(tmNow, IRunnable::RUN_TRIGGER, nullptr, 0);  // the reader's runners run
//
// Without bSync only the data path is made. Failures come annotated; an
// empty pin or forced stream gives ERR_POINTER and changes nothing.
#ifndef VEXOSTREAMING3_TESTING_CONNECT_PINS_H
#define VEXOSTREAMING3_TESTING_CONNECT_PINS_H

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/samplestream_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace testing
{
namespace ant
{

/**
 * The output pin writes into @p pSampleStream; with @p bSync the stream
 * becomes a sub-item of the pin at priority Normal. When that registration
 * fails the pin is disconnected again.
 */
tResult connect_pin(const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pOutPin,
                    const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pSampleStream,
                    tBool bSync);
tResult connect_pin(const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pOutPin,
                    dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pSampleStream,
                    tBool bSync);

/**
 * The input pin reads from @p pSampleStream; with @p bSync the pin becomes a
 * sub-item of the stream at priority Normal. When that registration fails
 * the pin is disconnected again.
 */
tResult connect_pin(const dava::ant::iobject_ptr<streaming::ant::IInPin>& pInPin,
                    const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pSampleStream,
                    tBool bSync);
tResult connect_pin(const dava::ant::iobject_ptr<streaming::ant::IInPin>& pInPin,
                    dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pSampleStream,
                    tBool bSync);

/**
 * Puts the free pin on the stream of the connected one, or both on a new
 * unnamed stream (the input pin first); hands the stream used out through
 * @p pSampleStream, which stays untouched on failure. A pin connected
 * before a failing step stays connected.
 */
tResult connect_pins(const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pOutPin,
                     const dava::ant::iobject_ptr<streaming::ant::IInPin>& pInPin,
                     dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pSampleStream,
                     tBool bSync);
/// The same, keeping the stream to itself.
tResult connect_pins(const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pOutPin,
                     const dava::ant::iobject_ptr<streaming::ant::IInPin>& pInPin,
                     tBool bSync);

/**
 * Puts both pins on @p pForcedSampleStream: a pin on another stream is
 * disconnected first, a pin already on it is left alone (@p bSync is not
 * applied to it again).
 */
tResult connect_pins(const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pForcedSampleStream,
                     const dava::ant::iobject_ptr<streaming::ant::IOutPin>& pOutPin,
                     const dava::ant::iobject_ptr<streaming::ant::IInPin>& pInPin,
                     tBool bSync);

} // namespace ant

using ant::connect_pin;
using ant::connect_pins;

} // namespace testing
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TESTING_CONNECT_PINS_H
