// The items a DAT file holds, as the file layer sees them. The layer never
// creates samples or stream types of its own: callers supply them, and the
// writer and reader view them through the interfaces of write_sample.h,
// read_sample.h and property_stream_type.h.
#ifndef VEXO_FILE_STREAM_ITEM_H
#define VEXO_FILE_STREAM_ITEM_H

namespace vexo_file
{

class StreamItem
{
public:
    virtual ~StreamItem() = default;
};

class ReadSample;

class Sample : public StreamItem
{
public:
    /// The sample's ReadSample face, null when it has none. The default
    /// looks it up by a cast; a sample that is one may return itself, which
    /// spares the reader the cast per sample.
    virtual ReadSample* getReadSampleFace();
};

class StreamType : public StreamItem
{
};

/// Carries nothing but its stream id and time stamp, which the file item
/// around it holds.
class Trigger : public StreamItem
{
};

} // namespace vexo_file

#endif // VEXO_FILE_STREAM_ITEM_H
