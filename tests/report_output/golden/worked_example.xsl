<?xml version = '1.0' encoding = 'euc-kr' standalone = 'yes' ?>
<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:fo='http://www.w3.org/1999/XSL/Format' xmlns:KQ='urn:rptout:report'>
<xsl:output method='html' encoding='euc-kr'></xsl:output>
<xsl:template match='/'>
<html>
<head>
<title><xsl:value-of select='Report/Title'/></title>
<style type='text/css'>.Character
{
 line-height:150%; text-align:left;
}
.IndexName
{
 text-align:center; font-weight:bold; font-size:20pt; font-family:arial; page-break-before:always;
}
.Text
{
 line-height:150%; margin-top:5px; margin-bottom:5px; margin-left:30px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:10pt; font-family:arial;
}
.Title
{
 line-height:400%; margin-top:5px; margin-bottom:300px; margin-left:5px; margin-right:5px; text-align:center; font-style:normal; text-decoration:underline; font-weight:bold; font-size:36pt; font-family:arial;
}
.Title5
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:9pt; font-family:arial;
}
.PicTable
{
 text-align:center; border-width:none; border-color:#FFFFFF;
}
.Title2
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:10px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:bold; font-size:10pt; font-family:arial;
}
.Picture
{
 text-align:center; width:100%;
}
.Col
{
 background-color:#ffffff;
}
.Chapter5
{

}
.Cell
{
 text-align:left; vertical-align:middle; border-width:2px; border-color:#aaaaaa; border-style:solid; border-collapse:collapse; padding-top:5px; padding-bottom:5px; padding-left:10px; padding-right:10px;
}
.IndexStep5
{
 margin-left:210pt; text-align:left; font-size:9pt; font-family:arial;
}
.Chapter2
{

}
.Caption
{
 margin-top:0; margin-bottom:0; margin-left:30px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:9pt; font-family:arial;
}
.IndexStep2
{
 margin-left:90pt; text-align:left; font-size:10pt; font-family:arial;
}
.SubScript
{
 vertical-align:sub; font-size:5pt;
}
.CoverDate
{
 line-height:100%; margin-top:5px; margin-bottom:5px; margin-left:5px; margin-right:5px; text-align:center; font-style:normal; text-decoration:none; font-weight:normal; font-size:20pt; font-family:arial;
}
.Paragraph
{

}
.SuperTitle
{
 line-height:200%; margin-top:100px; margin-bottom:10px; margin-left:5px; margin-right:5px; text-align:center; font-style:normal; text-decoration:none; font-weight:bold; font-size:20pt; font-family:arial;
}
.Title4
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:30px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:10pt; font-family:arial;
}
.PicCaption
{
 margin-top:0; text-align:center; font-style:normal; text-decoration:none; font-weight:normal; font-size:9pt; font-family:arial;
}
.Title1
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:bold; font-size:12pt; font-family:arial; page-break-before:always;
}
.ColHeaderCell
{
 text-align:left; vertical-align:middle; font-weight:bold; border-width:2px; border-color:#aaaaaa; border-style:solid; border-collapse:collapse; padding-top:5px; padding-bottom:5px; padding-left:10px; padding-right:10px;
}
.ColHeader
{
 background-color:#77aaff;
}
.Chapter4
{

}
.Row
{
 background-color:#FFFFFF;
}
.IndexStep4
{
 margin-left:170pt; text-align:left; font-size:9pt; font-family:arial;
}
.Chapter1
{

}
.Table
{
 margin-top:0px; margin-bottom:0px; margin-left:30px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:8pt; font-family:arial; width:95%; border-width:3px; border-color:#aaaaaa; border-style:solid; border-collapse:collapse;
}
.IndexStep1
{
 margin-left:50pt; text-align:left; font-weight:bold; font-size:12pt; font-family:arial;
}
.SuperScript
{
 vertical-align:super; font-size:5pt;
}
.SubTitle
{
 line-height:200%; margin-top:5px; margin-bottom:5px; margin-left:5px; margin-right:5px; text-align:center; font-style:normal; text-decoration:none; font-weight:normal; font-size:20pt; font-family:arial;
}
.Title6
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:9pt; font-family:arial;
}
.CoverPic
{
 width:60%;
}
.Title3
{
color:#000000; line-height:150%; margin-top:0px; margin-bottom:0px; margin-left:20px; margin-right:0px; text-align:left; font-style:normal; text-decoration:none; font-weight:normal; font-size:10pt; font-family:arial;
}
.flowChart
{
 width:100%;
}
.Chapter6
{

}
.RowHeaderCell
{
 text-align:center; vertical-align:middle; font-weight:bold; height:25; border-width:2px; border-color:#aaaaaa; border-style:solid; border-collapse:collapse; padding-left:10px; padding-right:10px;
}
.IndexStep6
{
 margin-left:250pt; text-align:left; font-size:9pt; font-family:arial;
}
.Chapter3
{

}
.RowHeader
{
 background-color:#77aaff;
}
.IndexStep3
{
 margin-left:130pt; text-align:left; font-size:9pt; font-family:arial;
}
</style>
</head>
<body>
<xsl:apply-templates select='/Report'></xsl:apply-templates>
<xsl:apply-templates select='/Report/Chapter[@ID="1"]'></xsl:apply-templates>
</body>
</html>
</xsl:template>
<xsl:template match='/Report'>
<p></p>
<p>Worked example</p>
<p></p>
<p></p>
<hr size='2px' width='100%'></hr>
<p width='100%'></p>
</xsl:template>
<xsl:template match='/Report/Chapter[@ID="1"]'>
<hr size='2px' width='100%'></hr>
<p class='Chapter1'>
<h1 class='Title1' style='page-break-before:always'><A name='1.'></A>1. <xsl:value-of select='Title'/></h1>
<p class='Text'><xsl:value-of select='Paragraph[@ID="1"]/Text[@ID="1"]'/></p>
</p>
</xsl:template>
</xsl:stylesheet>