// What a writer's operations and the writes of its extension streams throw
// once the writer has finished the file: a std::logic_error "writer is
// finished" of its own type, so that callers can tell it from the other
// failures.
#ifndef VEXO_FILE_WRITER_FINISHED_H
#define VEXO_FILE_WRITER_FINISHED_H

#include <stdexcept>

namespace vexo_file
{

class WriterFinished : public std::logic_error
{
public:
    WriterFinished() : std::logic_error("writer is finished") {}
};

} // namespace vexo_file

#endif // VEXO_FILE_WRITER_FINISHED_H
