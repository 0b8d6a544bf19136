/*
 * Reads a UI description file into a tree of UINode using expat. readUIDescriptionFile loads the
 * whole file and hands the text to parseUIDescription, whose Reader receives expat's callbacks:
 * start adds a node under the innermost open element and end closes it. Text between elements is
 * dropped, as no handler is set for it.
 */
#include "ui/uidescription/uinode.h"

#include <expat.h>

#include <fstream>
#include <sstream>

namespace VSTGUI {

namespace {

// 128 nested elements are accepted; the 129th stops the parser.
constexpr size_t kMaxDepth = 128;
// 16777216 bytes, well within the int length XML_Parse takes.
constexpr std::streamsize kMaxFileSize = 16 * 1024 * 1024;

struct Reader
{
	XML_Parser parser;
	std::unique_ptr<UINode> root;
	// The open elements, outermost first. The pointers stay valid while the children vectors grow,
	// because each node is allocated separately and only its owner moves.
	std::vector<UINode*> stack;
	std::string error;

	static void XMLCALL start (void* userData, const XML_Char* name, const XML_Char** atts)
	{
		auto self = static_cast<Reader*> (userData);
		if (self->stack.size () >= kMaxDepth)
		{
			self->error = "elements nest too deep";
			// XML_FALSE makes the stop final, so XML_Parse reports failure; the message set above
			// is kept because the caller fills in expat's own only when error is empty.
			XML_StopParser (self->parser, XML_FALSE);
			return;
		}
		auto node = std::make_unique<UINode> ();
		node->name = name;
		// expat passes names and values in alternation, closed by a null.
		for (size_t i = 0; atts[i] && atts[i + 1]; i += 2)
			node->attributes.setAttribute (atts[i], atts[i + 1]);
		UINode* raw = node.get ();
		if (self->stack.empty ())
			self->root = std::move (node);
		else
			self->stack.back ()->children.push_back (std::move (node));
		self->stack.push_back (raw);
	}

	static void XMLCALL end (void* userData, const XML_Char*)
	{
		auto self = static_cast<Reader*> (userData);
		if (!self->stack.empty ())
			self->stack.pop_back ();
	}
};

} // namespace

std::unique_ptr<UINode> parseUIDescription (const std::string& xml, std::string& error)
{
	Reader reader;
	reader.parser = XML_ParserCreate ("UTF-8");
	if (!reader.parser)
	{
		error = "out of memory";
		return nullptr;
	}
	XML_SetUserData (reader.parser, &reader);
	XML_SetElementHandler (reader.parser, &Reader::start, &Reader::end);
	const bool ok =
	    XML_Parse (reader.parser, xml.data (), static_cast<int> (xml.size ()), XML_TRUE) == XML_STATUS_OK;
	if (!ok && reader.error.empty ())
	{
		// Line number and error code have to be read before the parser is freed.
		std::ostringstream str;
		str << "line " << XML_GetCurrentLineNumber (reader.parser) << ": "
		    << XML_ErrorString (XML_GetErrorCode (reader.parser));
		reader.error = str.str ();
	}
	XML_ParserFree (reader.parser);
	if (!ok)
	{
		error = reader.error;
		return nullptr;
	}
	if (!reader.root || reader.root->name != "vstgui-ui-description")
	{
		error = "not a UI description";
		return nullptr;
	}
	// root is a member, not a local variable, so it needs the explicit move.
	return std::move (reader.root);
}

std::unique_ptr<UINode> readUIDescriptionFile (const std::string& path, std::string& error)
{
	std::ifstream file (path, std::ios::binary);
	if (!file)
	{
		error = "cannot open " + path;
		return nullptr;
	}
	std::string xml;
	file.seekg (0, std::ios::end);
	// tellg answers -1 on failure, which the size check catches. An empty file passes and is
	// refused by the parser instead.
	const std::streamsize size = file.tellg ();
	if (size < 0 || size > kMaxFileSize)
	{
		error = "cannot read " + path;
		return nullptr;
	}
	xml.resize (static_cast<size_t> (size));
	file.seekg (0);
	if (!file.read (xml.data (), size))
	{
		error = "cannot read " + path;
		return nullptr;
	}
	return parseUIDescription (xml, error);
}

} // namespace VSTGUI
