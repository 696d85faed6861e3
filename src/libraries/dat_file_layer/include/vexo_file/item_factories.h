// The factories with which a reader makes the samples and stream types it
// fills: they are the caller's objects, viewed through ReadSample and
// PropertyStreamType.
#ifndef VEXO_FILE_ITEM_FACTORIES_H
#define VEXO_FILE_ITEM_FACTORIES_H

#include <vexo_file/stream_item.h>

#include <memory>

namespace vexo_file
{

/// Builds samples that also implement ReadSample.
class SampleFactory
{
public:
    virtual ~SampleFactory() = default;

    virtual std::shared_ptr<Sample> build() const = 0;
};

/// Builds stream types that also implement PropertyStreamType.
class StreamTypeFactory
{
public:
    virtual ~StreamTypeFactory() = default;

    virtual std::shared_ptr<StreamType> build() const = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_ITEM_FACTORIES_H
