/*
 * Copies the texts out of the channel node; a missing child gives an empty string.
 */
#include "articles/RssChannel.h"

#include "articles/RssNodeText.h"

RssChannel::RssChannel(const xml::Node& node)
    : title_(rssLastText(node, "title").value_or("")),
      description_(rssLastText(node, "description").value_or("")),
      linkURLString_(rssLastText(node, "link").value_or("")) {}
