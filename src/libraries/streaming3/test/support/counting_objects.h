// Samples and stream types that count how many of them are alive, so that a
// test sees when the last reference to one is gone.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_COUNTING_OBJECTS_H
#define VEXOSTREAMING3_TEST_SUPPORT_COUNTING_OBJECTS_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/streamtype.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <atomic>

namespace vexo_streaming_test
{

/// A plain sample that counts its live instances.
class cCountingSample : public vexo::streaming::ant::cSample
{
public:
    cCountingSample() { ++Alive(); }
    ~cCountingSample() override { --Alive(); }

    static std::atomic<int>& Alive()
    {
        static std::atomic<int> nAlive{0};
        return nAlive;
    }
};

/// An anonymous stream type that counts its live instances.
class cCountingStreamType : public vexo::streaming::ant::cStreamType
{
public:
    cCountingStreamType() : cStreamType(vexo::streaming::ant::stream_meta_type_anonymous()) { ++Alive(); }
    ~cCountingStreamType() override { --Alive(); }

    static std::atomic<int>& Alive()
    {
        static std::atomic<int> nAlive{0};
        return nAlive;
    }
};

inline vexo::dava::ant::object_ptr<const vexo::streaming::ant::ISample> make_counting_sample()
{
    return vexo::dava::ant::make_object_ptr<cCountingSample>();
}

inline vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> make_counting_stream_type()
{
    return vexo::dava::ant::make_object_ptr<cCountingStreamType>();
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_COUNTING_OBJECTS_H
