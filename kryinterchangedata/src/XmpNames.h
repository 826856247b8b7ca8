// The namespaces and track names of the interchange document's XMP packet, shared by its writer and
// reader.
#pragma once

namespace KryInterchangeData {

inline constexpr char kXmpMetaNS[] = "adobe:ns:meta/";
inline constexpr char kRdfNS[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr char kXmpNS[] = "http://ns.adobe.com/xap/1.0/";
inline constexpr char kDcNS[] = "http://purl.org/dc/elements/1.1/";
inline constexpr char kXmpDMNS[] = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";
inline constexpr char kKryNS[] = "http://ns.veltrano.org/kryinterchangedata/1.0/";
inline constexpr char kXmlNS[] = "http://www.w3.org/XML/1998/namespace";

inline constexpr char kCaptionTrack[] = "Captions";
inline constexpr char kTocTrack[] = "TableOfContents";
inline constexpr char kScreenTextTrack[] = "ScreenText";

} // namespace KryInterchangeData
