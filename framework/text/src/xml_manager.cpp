/*
 * Parses XML with pugixml and flattens the children of the root element into plain containers.
 * Both readers first pass the same checks on size, syntax, DOCTYPE and root name, so a refused
 * text yields no entries. One reader builds a table of names and texts and stops at a repeated
 * name; the other collects the attributes of elements and keeps repeats, leaving their handling to
 * its caller.
 */
#include "framework/text/xml_manager.h"

#include <pugixml.hpp>

#include "engine/core/log.h"

namespace Norvu::Module::Text {

namespace {

// Comments and processing instructions are kept so a stray one under the root shows up as an
// entry of its own, as the table format promises; DOCTYPE nodes are parsed only to be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_doctype;

bool Parse(std::string_view text, pugi::xml_document& document) {
    // Tested before parsing, so an oversized text costs no tree; a text of exactly the limit
    // passes.
    if (text.size() > XmlManager::kMaxXmlBytes) {
        engine::LogError("XmlManager: the text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                         std::to_string(XmlManager::kMaxXmlBytes));
        return false;
    }
    // load_buffer works on its own copy, so the document does not depend on `text` afterwards.
    // Naming UTF-8 turns off the guessing of the encoding.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), kParseOptions,
                                                               pugi::encoding_utf8);
    if (!result) {
        engine::LogError(std::string("XmlManager: ") + result.description() + " at offset " +
                         std::to_string(result.offset));
        return false;
    }
    // A DOCTYPE stands beside the root element, not under it, so the document's own children are
    // searched.
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype) {
            engine::LogError("XmlManager: a document type declaration is not allowed");
            return false;
        }
    if (std::string_view(document.document_element().name()) != "data") {
        engine::LogError("XmlManager: the root element is not \"data\"");
        return false;
    }
    return true;
}

std::string NodeName(const pugi::xml_node& node) {
    // pugixml gives text, CDATA and comment nodes no name, so they get fixed ones. Two comments
    // under the root therefore share the key "#comment", and the second counts as a duplicate.
    switch (node.type()) {
        case pugi::node_element: return node.name();
        case pugi::node_pcdata: return "#text";
        case pugi::node_cdata: return "#cdata-section";
        case pugi::node_comment: return "#comment";
        default: return node.name();
    }
}

bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// pugixml walks the tree without recursion, so a deeply nested entry cannot exhaust the stack.
struct TextCollector final : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override {
        // Pieces are joined in document order with nothing between them: <a>one<b>two</b></a>
        // gives "onetwo".
        if (IsText(node)) text += node.value();
        return true;
    }
};

std::string InnerText(pugi::xml_node node) {
    // traverse visits the descendants but not the node itself, so a text or comment node has to
    // return its own value here.
    if (node.type() == pugi::node_comment || IsText(node)) return node.value();
    TextCollector collector;
    node.traverse(collector);
    return std::move(collector.text);
}

}  // namespace

bool XmlManager::ReadXmlToDicString(std::string_view text, std::map<std::string, std::string, std::less<>>& table) {
    engine::LogInfo(text);
    // Cleared before the parse, so a refused text leaves an empty table and not the old entries.
    table.clear();
    pugi::xml_document document;
    if (!Parse(text, document)) return false;
    for (pugi::xml_node node : document.document_element().children()) {
        if (node.type() == pugi::node_pi || node.type() == pugi::node_declaration) continue;
        std::string key = NodeName(node);
        // Checked explicitly because emplace would quietly keep the first value and go on.
        if (table.contains(key)) {
            engine::LogError("XmlManager: the key \"" + key + "\" was read before; the rest of the table is skipped");
            return false;
        }
        table.emplace(std::move(key), InnerText(node));
    }
    return true;
}

bool XmlManager::ReadElements(std::string_view text, std::vector<std::pair<std::string, XmlAttributes>>& out,
                              bool logText) {
    if (logText) engine::LogInfo(text);
    pugi::xml_document document;
    if (!Parse(text, document)) return false;
    for (pugi::xml_node node : document.document_element().children()) {
        // Text and comments directly under the root carry no attributes and are passed over here,
        // though the string table gives them entries.
        if (node.type() != pugi::node_element) continue;
        XmlAttributes attributes;
        // If an attribute is repeated, the last value wins.
        for (pugi::xml_attribute attribute : node.attributes()) attributes.insert_or_assign(attribute.name(), attribute.value());
        out.emplace_back(node.name(), std::move(attributes));
    }
    return true;
}

}  // namespace Norvu::Module::Text
