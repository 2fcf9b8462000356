<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:ns="urn:ns">
 <gml:featureMember>
  <ns:Road gml:id="r2">
   <gml:LineString srsDimension="3"><gml:posList>1 2 3 4 5 6 7 8 9</gml:posList></gml:LineString>
   <gml:Point srsDimension="3"><gml:pos>10 20 <![CDATA[30]]></gml:pos></gml:Point>
   <gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>
    <gml:posList>0 0 1 5 0 1 5 5 1 0 0 1</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>
  </ns:Road>
 </gml:featureMember>
</gml:FeatureCollection>
