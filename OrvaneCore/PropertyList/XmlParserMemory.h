#pragma once

// The XML parser's memory: each document takes a page of some 32 KiB and a copy of the text,
// and gives them back when it is done, once per bundle. From the process allocator each such
// block costs more than parsing a small Info.plist, so every thread keeps a few of them.
namespace orvane::PropertyList {

/// Makes pugixml take its blocks from the calling thread's kept ones. Must run before any
/// pugixml document exists; it runs when the program starts (XmlPropertyList.cpp).
void keepXmlParserBlocksPerThread();

} // namespace orvane::PropertyList
