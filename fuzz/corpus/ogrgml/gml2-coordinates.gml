<?xml version="1.0" encoding="UTF-8"?>
<wfs:FeatureCollection xmlns:wfs="http://www.opengis.net/wfs" xmlns:gml="http://www.opengis.net/gml" xmlns:ns="urn:ns">
 <gml:featureMember>
  <ns:Road fid="r1"><ns:name>Main street</ns:name>
   <ns:geom><gml:LineString><gml:coordinates>600000,6200000 600010,6200005 600020,6200000</gml:coordinates></gml:LineString></ns:geom>
  </ns:Road>
 </gml:featureMember>
 <gml:featureMember>
  <ns:Building gml:id="b1"><ns:height>7.5</ns:height>
   <gml:Polygon><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>0,0 10,0 10,10 0,10 0,0</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs>
    <gml:innerBoundaryIs><gml:LinearRing><gml:coordinates>2,2 4,2 4,4 2,2</gml:coordinates></gml:LinearRing></gml:innerBoundaryIs></gml:Polygon>
  </ns:Building>
 </gml:featureMember>
 <gml:featureMember><ns:points><gml:Point><gml:coordinates>5,5</gml:coordinates></gml:Point></ns:points></gml:featureMember>
 <gml:featureMember><ns:points><gml:Point><gml:coordinates>x,y</gml:coordinates></gml:Point></ns:points></gml:featureMember>
</wfs:FeatureCollection>
