/*
 * Starts a parser with Russian mode off; a copy takes over the mode.
 */
#include "rtf/rpt_parser_base.h"

CRptParserBase::CRptParserBase() : m_nRussiaMode(0) {}
CRptParserBase::CRptParserBase(const CRptParserBase& other) = default;
CRptParserBase& CRptParserBase::operator=(const CRptParserBase& other) = default;
CRptParserBase::~CRptParserBase() = default;
