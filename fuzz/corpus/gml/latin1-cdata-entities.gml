<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
<!-- a WFS 1.1 answer in Latin-1, with the XML forms the reader meets -->
<?xml-stylesheet href="x.xsl"?>
<wfs:FeatureCollection xmlns:wfs='http://www.opengis.net/wfs' xmlns:gml="http://www.opengis.net/gml" xmlns:ms='http://mapserver.gis.umn.edu/mapserver'>
<gml:featureMember><ms:lines gml:id="l.1" navn='Vej &amp; sti'>
  <ms:navn>Søndre &#x2013; <![CDATA[<gade>]]> &lt;æøå&gt;</ms:navn>
  <ms:note><!-- tom --></ms:note>
  <ms:msGeometry><gml:LineString srsName="EPSG:25832"><gml:posList srsDimension="2">
    700000.5	6200000.25 700010 6200010
    700020,5 6200020</gml:posList></gml:LineString></ms:msGeometry>
</ms:lines></gml:featureMember>
<gml:featureMember><ms:points><ms:msGeometry><gml:Point><gml:pos>1&#46;5 2&#x2E;5 3</gml:pos></gml:Point></ms:msGeometry></ms:points></gml:featureMember>
</wfs:FeatureCollection>
