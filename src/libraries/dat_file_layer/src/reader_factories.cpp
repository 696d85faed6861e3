#include <vexo_file/reader_factories.h>

#include <stdexcept>

namespace vexo_file
{

void ReaderFactories::add(const std::shared_ptr<const ReaderFactory>& factory)
{
    if (!factory)
    {
        throw std::invalid_argument("no object to add");
    }
    _factories.push_back(factory);
}

std::shared_ptr<BaseReader> ReaderFactories::makeReader(
    const std::string& file_name, const std::shared_ptr<SampleFactory>& sample_factory,
    const std::shared_ptr<StreamTypeFactory>& type_factory, bool ignore_unsupported_streams) const
{
    std::string message = "unable to open '" + file_name + "'\n";
    for (const auto& factory : _factories)
    {
        try
        {
            return factory->make(file_name, sample_factory, type_factory,
                                 ignore_unsupported_streams);
        }
        catch (const std::exception& error)
        {
            message += factory->getId() + ": " + error.what() + "\n";
        }
    }
    throw std::runtime_error(message);
}

} // namespace vexo_file
