#include <ddl/codec/codec_factory.h>

#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlerror.h>
#include <ddl/ddlrepresentation/ddlimporter.h>

#include "../ddlrepresentation/ddl_result.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

namespace ddl
{

namespace
{

const char* const factory_source = "codec/codec_factory.cpp";

Result described(const Result& code, const std::string& text, int32_t line, const char* function)
{
    return detail::describeResult(code, text, line, factory_source, function);
}

/// Records the failure as the last DDL error and hands it back.
Result recorded(const Result& result, const std::string& text)
{
    DDLError::setLastDDLError(result, text);
    return result;
}

const char* const out_of_memory = "Not enough memory to import the description.";

/// One empty layout for every factory that could not build its own, also
/// when memory ran out: it lives for the whole process, so its shared
/// pointers own nothing and allocate nothing.
std::shared_ptr<const StructLayout> emptyLayout() noexcept
{
    static const StructLayout empty;
    return std::shared_ptr<const StructLayout>(std::shared_ptr<const void>(), &empty);
}

} // namespace

CodecFactory::CodecFactory() : _layout(emptyLayout()), _result(ERR_NOT_INITIALIZED)
{
}

CodecFactory::CodecFactory(const char* struct_name, const char* ddl)
{
    try
    {
        std::unique_ptr<DDLDescription> description;
        _result = getDDL(ddl, description);
        if (ku_util::result::isOk(_result))
        {
            const std::string name = struct_name != nullptr ? struct_name : "";
            const DDLComplex* type = description->getStructByName(name);
            if (type != nullptr)
            {
                std::shared_ptr<const StructLayout> layout =
                    std::make_shared<const StructLayout>(type);
                _result = layout->isValid();
                _layout = std::move(layout);
            }
            else
            {
                _result = described(ERR_NOT_FOUND, "Unable to find definitions for struct " + name,
                                    __LINE__, "CodecFactory");
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        _result = detail::describeOutOfMemory(out_of_memory, __LINE__, factory_source,
                                              "CodecFactory");
    }
    if (!_layout)
    {
        _layout = emptyLayout();
    }
}

CodecFactory::CodecFactory(const DDLComplex* type) : _layout(emptyLayout())
{
    if (type == nullptr)
    {
        _result = Result(ERR_POINTER);
        return;
    }
    try
    {
        _layout = std::make_shared<const StructLayout>(type);
        _result = _layout->isValid();
    }
    catch (const std::bad_alloc&)
    {
        _result = detail::describeOutOfMemory("Not enough memory to lay out the struct.",
                                              __LINE__, factory_source, "CodecFactory");
    }
}

CodecFactory::CodecFactory(CodecFactory&& other) noexcept
    : _layout(other._layout), _result(other._result)
{
}

CodecFactory& CodecFactory::operator=(CodecFactory&& other) noexcept
{
    _layout.swap(other._layout);
    _result = other._result;
    return *this;
}

size_t CodecFactory::getStaticElementCount() const
{
    return _layout->getStaticElements().size();
}

Result CodecFactory::getStaticElement(size_t index, const StructElement*& element) const
{
    const std::vector<StructLayoutElement>& elements = _layout->getStaticElements();
    if (index >= elements.size())
    {
        return Result(ERR_INVALID_INDEX);
    }
    element = &elements[index];
    return Result();
}

size_t CodecFactory::getStaticBufferSize(DataRepresentation representation) const
{
    return _layout->getStaticBufferSize(representation);
}

Decoder CodecFactory::makeDecoderFor(const void* data, size_t data_size,
                                     DataRepresentation representation) const
{
    return Decoder(_layout, data, data_size, representation);
}

Result getDDL(const char* ddl, std::unique_ptr<DDLDescription>& description)
{
    description.reset();
    if (ddl == nullptr)
    {
        return recorded(Result(ERR_POINTER), "There is no DDL text.");
    }
    DDLImporter importer(true, true);
    try
    {
        std::unique_ptr<DDLDescription> defaults(
            DDLDescription::createDefault(DDLVersion::ddl_version_current, 4, true));
        if (!defaults)
        {
            return recorded(Result(ERR_UNEXPECTED), "The default description could not be made.");
        }
        Result result = importer.setXML(ddl);
        if (ku_util::result::isFailed(result))
        {
            return recorded(result, importer.getErrorDesc());
        }
        result = importer.createPartial(defaults.get(), DDLVersion::ddl_version_current);
        if (ku_util::result::isFailed(result))
        {
            // A partly built description is of no use to anybody; destroying
            // it clears the messages.
            const std::string text = importer.getErrorDesc();
            importer.destroyDDL();
            return recorded(result, text);
        }
        if (importer.hasUnknownObjects())
        {
            // Its elements point at placeholders that go with the importer.
            importer.destroyDDL();
            const char* const text = "There are undefined types/structs in this description.";
            return recorded(described(ERR_UNKNOWN, text, __LINE__, "getDDL"), text);
        }
        description.reset(importer.getDDL());
        return Result();
    }
    catch (const std::bad_alloc&)
    {
        importer.destroyDDL();
        const Result failure =
            detail::describeOutOfMemory(out_of_memory, __LINE__, factory_source, "getDDL");
        try
        {
            DDLError::setLastDDLError(failure, out_of_memory);
        }
        catch (const std::bad_alloc&)
        {
            // The last error keeps its former text.
        }
        return failure;
    }
}

} // namespace ddl
