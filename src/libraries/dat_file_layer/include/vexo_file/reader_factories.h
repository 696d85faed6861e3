// Reader factories tried in turn to open a file.
#ifndef VEXO_FILE_READER_FACTORIES_H
#define VEXO_FILE_READER_FACTORIES_H

#include <vexo_file/base_reader.h>
#include <vexo_file/item_factories.h>
#include <vexo_file/object.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo_file
{

class ReaderFactory : public Object
{
public:
    /// The factory's name.
    virtual std::string getId() const = 0;
    /// A reader of the file, or an exception.
    virtual std::shared_ptr<BaseReader> make(const std::string& file_name,
                                             const std::shared_ptr<SampleFactory>& sample_factory,
                                             const std::shared_ptr<StreamTypeFactory>& type_factory,
                                             bool ignore_unsupported_streams) const = 0;
};

class ReaderFactories
{
public:
    /// std::invalid_argument "no object to add" for a null factory.
    void add(const std::shared_ptr<const ReaderFactory>& factory);
    /// The reader of the first factory that makes one. Otherwise
    /// std::runtime_error "unable to open '<file>'" and a line per factory
    /// with its id, ": " and its failure.
    std::shared_ptr<BaseReader> makeReader(const std::string& file_name,
                                           const std::shared_ptr<SampleFactory>& sample_factory,
                                           const std::shared_ptr<StreamTypeFactory>& type_factory,
                                           bool ignore_unsupported_streams) const;

private:
    std::vector<std::shared_ptr<const ReaderFactory>> _factories;
};

} // namespace vexo_file

#endif // VEXO_FILE_READER_FACTORIES_H
