// Fuzzes the XML DOM from memory: the bytes are parsed as a document; what
// parses is written, queried for every element, copied and compared.
#include <ku_util/xml/dom.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);

    ku_util::xml::DOM dom;
    if (!dom.fromString(text))
    {
        if (dom.getLastError().empty())
        {
            std::abort();
        }
        return 0;
    }
    const std::string written = dom.toString();

    ku_util::xml::DOMElementList elements;
    dom.findNodes("//*", elements);
    for (const ku_util::xml::DOMElement& element : elements)
    {
        (void)element.getPath();
        (void)element.getAttributes();
        (void)element.getData();
    }

    const ku_util::xml::DOM copy(dom);
    if (copy != dom || copy.toString() != written)
    {
        std::abort();
    }
    // What was written parses again.
    ku_util::xml::DOM again;
    if (!again.fromString(written))
    {
        std::abort();
    }
    return 0;
}
